#pragma once

namespace tarsk::kestrel {

// A kind of surface (a data record compared by identity); weapons pick their hit effect by it.
struct SurfaceType {};

}  // namespace tarsk::kestrel
