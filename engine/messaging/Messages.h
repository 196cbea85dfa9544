#pragma once
#include <any>
#include <string_view>

namespace engine {

class SceneObject;

// A message name with its payload type, so senders and receivers agree at compile time.
// The game lists its messages in one header (game/Messages.h).
template <typename T>
struct MessageName {
  std::string_view name;
};
struct NoPayload {};

// Calls the named operation on every component of the object that exposes it; no receiver
// needed. Each receiver runs with failure containment.
void SendMessage(SceneObject& target, std::string_view name, const std::any& arg = {});
// The same on the object, then on each ancestor.
void SendMessageUpwards(SceneObject& target, std::string_view name, const std::any& arg = {});

template <typename T>
void SendMessage(SceneObject& target, const MessageName<T>& message, const T& payload) {
  SendMessage(target, message.name, std::any(payload));
}
inline void SendMessage(SceneObject& target, const MessageName<NoPayload>& message) {
  SendMessage(target, message.name, std::any());
}
template <typename T>
void SendMessageUpwards(SceneObject& target, const MessageName<T>& message, const T& payload) {
  SendMessageUpwards(target, message.name, std::any(payload));
}

}  // namespace engine
