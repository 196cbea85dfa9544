/*
 * Picks the caption for a time by scanning every line and passes it to show_ when it differs from
 * the last one passed.
 */
#include "engine/sequence/TextTrack.h"

#include <algorithm>

namespace engine {

namespace {
const std::string kNone;
}

TextTrack& TextTrack::Add(double from, double to, std::string text) {
  lines_.push_back({from, std::max(from, to), std::move(text)});
  return *this;
}

double TextTrack::Duration() const {
  double end = 0.0;
  for (const Line& line : lines_) end = std::max(end, line.to);
  return end;
}

const std::string& TextTrack::TextAt(double time) const {
  const Line* current = nullptr;
  for (const Line& line : lines_) {
    // On equal starts, the line added later wins.
    if (time >= line.from && time < line.to && (current == nullptr || line.from >= current->from)) current = &line;
  }
  return current != nullptr ? current->text : kNone;
}

void TextTrack::Evaluate(double time) { Put(TextAt(time)); }

void TextTrack::Put(const std::string& text) {
  // The first call goes through even when its text equals the initial shown_.
  if (anyShown_ && text == shown_) return;
  anyShown_ = true;
  shown_ = text;
  if (show_) show_(text);
}

}  // namespace engine
