#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/sequence/CutsceneTrack.h"

namespace engine {

// Captions: each line shows from its start to its end time. The track writes through `show`
// (an empty text means no caption) and only when the caption changes, so a text element is
// not rebuilt every frame.
class TextTrack : public CutsceneTrack {
 public:
  using Show = std::function<void(const std::string&)>;
  struct Line {
    double from = 0.0, to = 0.0;
    std::string text;
  };

  explicit TextTrack(Show show) : show_(std::move(show)) {}
  // Lines may overlap: the one that started last wins.
  TextTrack& Add(double from, double to, std::string text);

  double Duration() const override;
  void Evaluate(double time) override;
  void Finish() override { Put({}); }

  // The caption at `time`, empty between lines.
  const std::string& TextAt(double time) const;

 private:
  void Put(const std::string& text);

  Show show_;
  std::vector<Line> lines_;
  std::string shown_;
  bool anyShown_ = false;
};

}  // namespace engine
