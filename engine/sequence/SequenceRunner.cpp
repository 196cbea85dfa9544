/*
 * Parks suspended coroutines in one list per wait kind and resumes them when that kind comes due.
 * An awaited wait calls Suspend, which stamps the frame and registers through Wait; the Resume
 * calls then walk a list, clear each ready slot and pass the handle to ResumeSequence. Each
 * promise remembers its list and slot, so Forget can drop a wait without a search, and Compact
 * keeps those slots right when it closes gaps.
 */
#include "engine/sequence/SequenceRunner.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
  // Failure containment: the sequence ends at the failed step, the frame goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    if (owner != nullptr) {
      Runtime::Current().ReportFailure(*owner, "timed sequence", e.what());
    } else {
      Log::Error(std::string("timed sequence failed: ") + e.what());
    }
  }
}

namespace {

void Suspend(Sequence::Handle h, WaitKind kind, double until) {
  Runtime& runtime = Runtime::Current();
  runtime.Sequences().Wait(h, kind, until, runtime.TimeNow().frameCount);
}

}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  Suspend(h, WaitKind::ScaledTime, Runtime::Current().TimeNow().scaledTime + seconds);
}
void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
  Suspend(h, WaitKind::RealTime, Runtime::Current().TimeNow().realTime + seconds);
}
void NextFrame::await_suspend(Sequence::Handle h) const { Suspend(h, WaitKind::NextFrame, 0.0); }
void AfterPhysicsStep::await_suspend(Sequence::Handle h) const { Suspend(h, WaitKind::AfterPhysicsStep, 0.0); }
void EndOfFrame::await_suspend(Sequence::Handle h) const { Suspend(h, WaitKind::EndOfFrame, 0.0); }

void SequenceRunner::Wait(Sequence::Handle h, WaitKind kind, double until, std::uint64_t frame) {
  List& list = ListFor(kind);
  h.promise().waitKind = kind;
  h.promise().waitIndex = static_cast<std::uint32_t>(list.size());
  list.push_back(Entry{h, until, frame});
}

void SequenceRunner::Forget(Sequence::Handle h) {
  auto& p = h.promise();
  if (p.waitKind == WaitKind::None) return;
  List& list = ListFor(p.waitKind);
  // Emptied rather than erased: erasing would shift the slots other promises remember and disturb
  // a ResumeList under way.
  if (p.waitIndex < list.size() && list[p.waitIndex].handle == h) list[p.waitIndex].handle = nullptr;
  p.waitKind = WaitKind::None;
}

void SequenceRunner::Compact(WaitKind kind) {
  List& list = ListFor(kind);
  std::size_t out = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].handle) continue;
    // The promise must follow its entry: with [A, empty, C], C moves from slot 2 to slot 1.
    list[i].handle.promise().waitIndex = static_cast<std::uint32_t>(out);
    if (out != i) list[out] = list[i];
    ++out;
  }
  list.resize(out);
}

template <typename Ready>
void SequenceRunner::ResumeList(WaitKind kind, Ready ready) {
  // Fixed up front, so a sequence that waits again on this list is not resumed twice in one pass.
  const std::size_t n = ListFor(kind).size();
  for (std::size_t i = 0; i < n; ++i) {
    // Re-read each time: resumed sequences append to this list.
    Entry entry = ListFor(kind)[i];
    if (!entry.handle || !ready(entry)) continue;
    // Cleared before resuming, since the sequence may register a new wait inside, which clearing
    // afterwards would lose.
    ListFor(kind)[i].handle = nullptr;
    entry.handle.promise().waitKind = WaitKind::None;
    ResumeSequence(entry.handle);
  }
  Compact(kind);
}

void SequenceRunner::ResumeTimed(std::uint64_t frame, double scaledTime, double realTime) {
  // Every wait yields at least one frame: nothing registered this frame resumes this frame.
  ResumeList(WaitKind::ScaledTime, [&](const Entry& e) { return e.frame < frame && scaledTime >= e.until; });
  // A sequence resumed from the list above may now stand in this one or the next; the frame test
  // holds it back.
  ResumeList(WaitKind::RealTime, [&](const Entry& e) { return e.frame < frame && realTime >= e.until; });
  ResumeList(WaitKind::NextFrame, [&](const Entry& e) { return e.frame < frame; });
}

void SequenceRunner::ResumeAfterPhysicsStep() {
  ResumeList(WaitKind::AfterPhysicsStep, [](const Entry&) { return true; });
}

void SequenceRunner::ResumeEndOfFrame() {
  ResumeList(WaitKind::EndOfFrame, [](const Entry&) { return true; });
}

std::size_t SequenceRunner::PendingCount() const {
  std::size_t n = 0;
  for (const List& list : lists_) {
    for (const Entry& e : list) n += e.handle ? 1 : 0;
  }
  return n;
}

void ResumeSequence(Sequence::Handle h) {
  auto& p = h.promise();
  p.running = true;
  h.resume();
  p.running = false;
  Component* owner = p.owner;
  if (h.done() || p.stopRequested) {
    // A sequence stopped during its own run may have suspended on a new wait, whose handle would
    // dangle after the destroy.
    Runtime::Current().Sequences().Forget(h);
    if (owner != nullptr) owner->ForgetSequence(h);
    h.destroy();
  }
}

}  // namespace engine
