#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace kits {

// The flashes of a fight: a spark where a round strikes, a fireball where one explodes, a glow
// where a beam burns. Each kind's flashes are made once, as the pool starts, and played again
// and again: a flash swells and fades over its life and is put away unseen. When every flash
// of a kind is playing, the oldest starts again at the new place, so a long fight never makes
// one more.
class EffectPool final : public engine::Component {
 public:
  enum class Kind { Spark, Blast, Burn };
  static constexpr std::size_t kKinds = 3;

  std::size_t capacity = 48;  ///< flashes of each kind
  engine::Vector4 sparkColour{1.0f, 0.9f, 0.5f, 1.0f};
  engine::Vector4 blastColour{1.0f, 0.55f, 0.12f, 0.9f};
  engine::Vector4 burnColour{1.0f, 0.35f, 0.9f, 0.9f};
  float sparkSeconds = 0.15f;
  float blastSeconds = 0.6f;
  float burnSeconds = 0.12f;

  // A flash of `kind` at `at`, `size` metres across at its widest.
  void Play(Kind kind, const engine::Vector3& at, float size);

  std::size_t Size(Kind kind) const { return flashes_[Index(kind)].size(); }
  std::size_t Playing(Kind kind) const;
  std::size_t Played(Kind kind) const { return played_[Index(kind)]; }

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  struct Flash {
    engine::Transform* transform = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::Material* material = nullptr;
    float age = 0.0f;
    float life = 0.0f;
    float size = 1.0f;
    bool playing = false;
  };
  static std::size_t Index(Kind kind) { return static_cast<std::size_t>(kind); }
  const engine::Vector4& ColourOf(Kind kind) const;
  float SecondsOf(Kind kind) const;
  void Show(Flash& f, Kind kind) const;

  std::array<std::vector<Flash>, kKinds> flashes_;
  std::array<std::size_t, kKinds> next_{};  ///< the oldest flash of each kind, taken next
  std::array<std::size_t, kKinds> played_{};
  std::size_t playing_ = 0;
};

}  // namespace kits
