#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/sequence/Sequence.h"

namespace engine {

// Holds the suspended sequences by what they wait for and resumes them at the frame's
// resumption points. Owners keep the coroutine frames; this only holds the waits.
class SequenceRunner {
 public:
  void Wait(Sequence::Handle h, WaitKind kind, double until, std::uint64_t frame);
  // Drops a wait without resuming it (the sequence was stopped).
  void Forget(Sequence::Handle h);

  // Resumption points. Only waits that were registered before the call are considered.
  void ResumeTimed(std::uint64_t frame, double scaledTime, double realTime);
  void ResumeAfterPhysicsStep();
  void ResumeEndOfFrame();

  std::size_t PendingCount() const;

 private:
  struct Entry {
    Sequence::Handle handle;
    double until = 0.0;
    std::uint64_t frame = 0;
  };
  using List = std::vector<Entry>;
  List& ListFor(WaitKind kind) { return lists_[static_cast<std::size_t>(kind)]; }
  void Compact(WaitKind kind);
  template <typename Ready>
  void ResumeList(WaitKind kind, Ready ready);

  std::array<List, 6> lists_;
};

// Resumes one sequence and cleans up after it if it finished or was stopped meanwhile.
void ResumeSequence(Sequence::Handle h);

}  // namespace engine
