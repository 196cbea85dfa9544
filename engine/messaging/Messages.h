#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

// A message name with its payload type, so senders and receivers agree at compile time.
// The game lists its messages in one header (game/Messages.h).
template <typename T>
struct MessageName {
  std::string_view name;
};
struct NoPayload {};

// Makes a component a receiver of a named message, with the payload type the name declares.
template <typename T>
void ReceiveMessage(Component& receiver, const MessageName<T>& message,
                    std::type_identity_t<std::function<void(const T&)>> handler) {
  receiver.ExposeMethod<T>(std::string(message.name), std::move(handler));
}
inline void ReceiveMessage(Component& receiver, const MessageName<NoPayload>& message, std::function<void()> handler) {
  receiver.ExposeMethod(std::string(message.name), std::move(handler));
}

// Calls the named operation on every component of the object that exposes it; no receiver
// needed. Each receiver runs with failure containment.
void SendMessage(SceneObject& target, std::string_view name, const std::any& arg = {});
// The same on the object, then on each ancestor.
void SendMessageUpwards(SceneObject& target, std::string_view name, const std::any& arg = {});

// The payload converts to the type the name declares (a vector expression, an int literal ...).
template <typename T>
void SendMessage(SceneObject& target, const MessageName<T>& message, const std::type_identity_t<T>& payload) {
  SendMessage(target, message.name, std::any(payload));
}
inline void SendMessage(SceneObject& target, const MessageName<NoPayload>& message) {
  SendMessage(target, message.name, std::any());
}
template <typename T>
void SendMessageUpwards(SceneObject& target, const MessageName<T>& message, const std::type_identity_t<T>& payload) {
  SendMessageUpwards(target, message.name, std::any(payload));
}
inline void SendMessageUpwards(SceneObject& target, const MessageName<NoPayload>& message) {
  SendMessageUpwards(target, message.name, std::any());
}

}  // namespace engine
