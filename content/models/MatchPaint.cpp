/*
 * Hands the lead renderer's material to the followers whenever the lead has been given another
 * one.
 */
#include "content/models/MatchPaint.h"

#include "engine/render/Renderer.h"

namespace content {

void MatchPaint::Apply() {
  engine::Renderer* r = lead.Get();
  if (r == nullptr) return;
  std::shared_ptr<engine::Material> paint = r->SharedMaterial();
  // Pointers are compared, not colours: a colour changed inside the shared material shows on the
  // followers anyway.
  if (paint == seen_) return;
  seen_ = paint;
  for (const auto& f : followers) {
    if (engine::Renderer* follower = f.Get()) follower->SetMaterial(paint);
  }
}

}  // namespace content
