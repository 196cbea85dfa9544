#pragma once
#include "engine/scene/ObjectRegistry.h"

namespace engine {

// Base of everything a handle can point at: scene objects and components.
class Object {
 public:
  Object() : id_(ObjectRegistry::Instance().Register(this)) {}
  virtual ~Object() { ObjectRegistry::Instance().Unregister(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // False once destroyed, even while the memory lives on to the end of the frame.
  bool IsAlive() const { return !ObjectRegistry::Instance().IsDoomed(id_); }

 private:
  ObjectId id_;
};

// True when the pointer is set and its object has not been destroyed.
inline bool Alive(const Object* object) { return object != nullptr && object->IsAlive(); }

}  // namespace engine
