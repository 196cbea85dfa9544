#pragma once

namespace engine {

// Full-screen filters a camera can switch on. Focus and radial blur are kept as state only;
// water fog tints and fogs the view while it is on.
struct ImageFilters {
  bool focusBlur = false;
  bool radialBlur = false;
  bool waterFog = false;
};

}  // namespace engine
