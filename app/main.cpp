#include <cstdio>

#include "engine/scene/Runtime.h"

int main() {
  engine::Runtime runtime;
  runtime.RunFrames(1);
  std::puts("ironfold: ok");
  return 0;
}
