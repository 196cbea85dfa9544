/*
 * Turns mouse, touch, keyboard and gamepad input into calls on controls, and paints the loaded
 * scenes' canvases into one draw list. Hit tests and focus moves lay the screen canvases out
 * afresh through UiLayout, so they see changes made by a hook earlier in the same frame. OnInput
 * handles pointers first, then gives the keyboard either to the text field being edited or to
 * focus navigation. What lasts between frames is one state per pointer, the focused control, the
 * edited field and whether the stick is still pushed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/scene/HierarchyOrder.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PaintUi.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {
// Shares the id space of pointers_ with touch ids and equals the default argument of
// IsPointerOverUi, so the two must change together.
constexpr int kMouse = -1;
constexpr float kStickThreshold = 0.5f;

// Edges count as inside, so a point on the border shared by two elements is in both and the one
// painted later gets it.
bool Contains(const UiDrawList::Rect& r, const Vector2& p) {
  return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y;
}
Vector2 Centre(const UiDrawList::Rect& r) { return (r.min + r.max) * 0.5f; }

// Runs a control's hook with failure containment: a failed check in game code ends the hook.
template <typename Fn>
void Guarded(Selectable& s, const char* what, Fn&& fn) {
  Runtime::Current().Call(s, what, std::forward<Fn>(fn));
}
}  // namespace

UiSystem& UiSystem::Current() { return Runtime::Current().System<UiSystem>(); }

// Hit tests lay out for this size; a Paint call with another size can draw elements where the
// pointer does not find them.
int UiSystem::Width() const { return InputState::Current().ScreenWidth(); }
int UiSystem::Height() const { return InputState::Current().ScreenHeight(); }

// The result refers to the member list, so a later Paint, OnPresent included, can change what the
// caller holds.
const UiDrawList& UiSystem::Paint(int width, int height) {
  PaintUi(UiLayout::LoadedScenes(), width, height, drawList_);
  return drawList_;
}

void UiSystem::OnPresent() { Paint(Width(), Height()); }

// Collect lists elements back to front, so the search runs from the end. Elements that are not
// raycast targets let the pointer through to what lies below.
UiElement* UiSystem::TopmostAt(const Vector2& screen) const {
  const auto placed = UiLayout::Collect(UiLayout::LoadedScenes(), Width(), Height());
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (it->element->IsRaycastTarget() && Contains(it->placement.rect, screen)) return it->element;
  }
  return nullptr;
}

Selectable* UiSystem::HitTest(const Vector2& screen) const {
  UiElement* top = TopmostAt(screen);
  if (top == nullptr) return nullptr;
  // A label or icon inside a control hands the press to the control.
  Selectable* s = top->Owner().GetComponentInParent<Selectable>();
  // An unusable control ends the search here: the press does not fall through to a control beneath
  // it.
  if (s == nullptr || !s->CanBeUsed()) return nullptr;
  return s;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
  for (const PointerState& s : pointers_) {
    if (s.id == pointerId) return s.overUi;
  }
  return false;
}

// Adding a state may move the others in memory, so a reference from an earlier call must not be
// used after a call with a new id.
UiSystem::PointerState& UiSystem::StateFor(int id) {
  for (PointerState& s : pointers_) {
    if (s.id == id) return s;
  }
  pointers_.push_back(PointerState{id, {}, {}, false, Vector2(0.0f)});
  return pointers_.back();
}

// The old control hears its exit before the new one hears its enter, and an unchanged control
// hears nothing.
void UiSystem::Hover(PointerState& s, Selectable* now) {
  if (s.hovered.Get() == now) return;
  if (Selectable* old = s.hovered.Get()) Guarded(*old, "pointer exit", [&] { old->PointerExit().Invoke(); });
  s.hovered = now;
  if (now != nullptr) Guarded(*now, "pointer enter", [&] { now->PointerEnter().Invoke(); });
}

void UiSystem::Press(PointerState& s, const Vector2& at) {
  s.last = at;
  // Asked separately from the target, since a plain image yields no control but still counts as UI
  // for IsPointerOverUi.
  s.overUi = TopmostAt(at) != nullptr;
  Selectable* target = HitTest(at);
  s.pressed = target;
  // A press on empty space has a null target, so it ends the edit too; pressing the edited field
  // itself keeps it.
  if (InputField* field = editing_.Get(); field != nullptr && field != target) field->EndEdit();
  if (target == nullptr) return;
  // Counts the pointers holding the control: with two fingers down it is 2, and lifting one leaves
  // 1.
  ++target->pressCount_;
  const auto rect = UiLayout::ScreenRect(target->Owner(), Width(), Height());
  Guarded(*target, "pointer down", [&] { target->OnPointerDown({s.id, at, rect.value_or(UiDrawList::Rect{})}); });
}

void UiSystem::Drag(PointerState& s, const Vector2& at) {
  // Press stores its point in last, so the Drag call that follows in the same frame does nothing.
  if (at == s.last) return;
  s.last = at;
  // The control that was pressed gets the drag without a hit test, even when the pointer has left
  // its rectangle.
  Selectable* target = s.pressed.Get();
  if (target == nullptr || !target->CanBeUsed()) return;
  const auto rect = UiLayout::ScreenRect(target->Owner(), Width(), Height());
  Guarded(*target, "pointer drag", [&] { target->OnPointerDrag({s.id, at, rect.value_or(UiDrawList::Rect{})}); });
}

void UiSystem::Release(PointerState& s, const Vector2& at) {
  Selectable* target = s.pressed.Get();
  // Cleared before the hooks run; OnInput also keeps a touch's state for as long as this is set.
  s.pressed.Reset();
  s.overUi = false;
  if (target == nullptr) return;
  if (target->pressCount_ > 0) --target->pressCount_;
  const auto rect = UiLayout::ScreenRect(target->Owner(), Width(), Height());
  // Sent even if the control became unusable while held, so it can end its pressed state. The hit
  // test for the click comes after, and so sees what this hook changed.
  Guarded(*target, "pointer up", [&] { target->OnPointerUp({s.id, at, rect.value_or(UiDrawList::Rect{})}); });
  // A click needs the release over the same, still usable, control.
  if (HitTest(at) != target) return;
  Guarded(*target, "click", [&] { target->OnPointerClick(); });
  FocusInput(dynamic_cast<InputField*>(target));
}

// Call this after the click or submit hook: the field is taken for typing only if it reports
// itself focused by then.
void UiSystem::FocusInput(InputField* field) {
  if (field != nullptr && field->IsFocused()) editing_ = field;
}

void UiSystem::OnInput() {
  InputState& input = InputState::Current();

  PointerState& mouse = StateFor(kMouse);
  const Vector2 at = input.PointerPosition();
  // Down, held and up are tested in this order, so a press and release reported in one frame still
  // make a click.
  if (input.GetPointerDown(0)) Press(mouse, at);
  if (input.GetPointer(0)) Drag(mouse, at);
  if (input.GetPointerUp(0)) Release(mouse, at);
  Hover(mouse, HitTest(at));

  for (const InputState::Touch& touch : input.Touches()) {
    PointerState& s = StateFor(touch.id);
    if (touch.began) {
      Press(s, touch.position);
      // A touch hovers the control it pressed until it ends, wherever the finger slides.
      Hover(s, s.pressed.Get());
    } else {
      Drag(s, touch.position);
    }
    // Not an else branch: a touch that began and ended within one frame needs both its press and
    // its release.
    if (touch.ended) {
      Release(s, touch.position);
      Hover(s, nullptr);
    }
  }
  // Forget touches that ended (the mouse stays).
  std::erase_if(pointers_, [&](const PointerState& s) {
    // A touch that pressed no control stays while it is still down, since IsPointerOverUi needs
    // its state.
    if (s.id == kMouse || s.pressed.Get() != nullptr) return false;
    for (const InputState::Touch& t : input.Touches()) {
      if (t.id == s.id && !t.ended) return false;
    }
    return true;
  });

  if (InputField* field = editing_.Get()) {
    if (!field->IsVisible()) {
      field->EndEdit();
    } else {
      Guarded(*field, "typing", [&] { field->TakeTyping(input); });
    }
    // The return below applies even when the edit has just ended, so the key that ended it does
    // not also move or submit the focus.
    if (!field->IsFocused()) editing_.Reset();
    return;  // typing owns the keyboard this frame
  }
  Navigate(input);
}

void UiSystem::Navigate(const InputState& input) {
  Vector2 move(0.0f);
  if (input.GetKeyDown("Up Arrow") || input.GetKeyDown("Gamepad Up")) move.y += 1.0f;
  if (input.GetKeyDown("Down Arrow") || input.GetKeyDown("Gamepad Down")) move.y -= 1.0f;
  if (input.GetKeyDown("Left Arrow") || input.GetKeyDown("Gamepad Left")) move.x -= 1.0f;
  if (input.GetKeyDown("Right Arrow") || input.GetKeyDown("Gamepad Right")) move.x += 1.0f;
  // Opposite keys cancel out in move, so gamepad use is recorded apart from it.
  bool gamepadUsed = input.GetKeyDown("Gamepad Up") || input.GetKeyDown("Gamepad Down") ||
                     input.GetKeyDown("Gamepad Left") || input.GetKeyDown("Gamepad Right") ||
                     input.GetKeyDown("Gamepad South");
  // The left stick moves focus once per push past the threshold.
  const Vector2 stick(input.GamepadAxis(0), input.GamepadAxis(1));
  const bool pushed = std::abs(stick.x) > kStickThreshold || std::abs(stick.y) > kStickThreshold;
  if (pushed && !stickHeld_) {
    // One axis per push: a stick at (0.8, 0.6) moves right only, and equal axes count as vertical.
    // Both axes must fall back to the threshold or below before the next push counts.
    if (std::abs(stick.x) > std::abs(stick.y)) {
      move.x += stick.x > 0.0f ? 1.0f : -1.0f;
    } else {
      move.y += stick.y > 0.0f ? 1.0f : -1.0f;
    }
    gamepadUsed = true;
  }
  stickHeld_ = pushed;

  // Keyboard arrows and Return act only on a focus set by code or gamepad, so gameplay keys
  // never press a button that was last clicked with the mouse.
  Selectable* focus = Selected();
  if (focus == nullptr) {
    // The first gamepad press just shows a focus; it neither moves nor submits in that frame.
    if (gamepadUsed && input.GamepadConnected()) SelectFirst();
    return;
  }
  if (move != Vector2(0.0f)) {
    // Stays false if the hook fails before it returns, and focus then moves on as if the control
    // had declined the move.
    bool used = false;
    Guarded(*focus, "move", [&] { used = focus->OnMove(move); });
    if (!used) MoveFocus(move);
  }
  // Submit reads the focus again, so after a move in the same frame it acts on the newly focused
  // control.
  if (input.GetKeyDown("Return") || input.GetKeyDown("Keypad Enter") || input.GetKeyDown("Gamepad South")) Submit();
}

// An unusable control reads as no focus but stays stored, so it is the focus again once usable,
// unless another was selected meanwhile.
Selectable* UiSystem::Selected() const {
  Selectable* s = selected_.Get();
  return s != nullptr && s->CanBeUsed() ? s : nullptr;
}

void UiSystem::Select(Selectable* selectable) { selected_ = selectable; }

// When no control is usable the stored focus is left as it was.
bool UiSystem::SelectFirst() {
  for (const auto& p : UiLayout::Collect(UiLayout::LoadedScenes(), Width(), Height())) {
    if (auto* s = dynamic_cast<Selectable*>(p.element); s != nullptr && s->CanBeUsed()) {
      selected_ = s;
      return true;
    }
  }
  return false;
}

// Picks the control with the lowest distance divided by the cosine of its angle off the direction,
// which favours controls straight ahead. Moving up, one 110 straight above scores 110 and beats
// one at 60 right and 80 up, whose distance 100 and cosine 0.8 give 125. On a tie the one painted
// first wins.
bool UiSystem::MoveFocus(const Vector2& direction) {
  Selectable* from = Selected();
  // A zero direction has to be turned away here, as it cannot be normalized below.
  if (from == nullptr || direction == Vector2(0.0f)) return false;
  const auto placed = UiLayout::Collect(UiLayout::LoadedScenes(), Width(), Height());
  Vector2 origin(0.0f);
  for (const auto& p : placed) {
    if (p.element == from) origin = Centre(p.placement.rect);
  }
  // Screen y grows downwards; the direction's +y is up.
  const Vector2 dir = glm::normalize(Vector2(direction.x, -direction.y));
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (const auto& p : placed) {
    auto* s = dynamic_cast<Selectable*>(p.element);
    if (s == nullptr || s == from || !s->CanBeUsed()) continue;
    const Vector2 to = Centre(p.placement.rect) - origin;
    const float distance = glm::length(to);
    // A control with the same centre lies in no direction, and dividing by its distance would be a
    // division by zero.
    if (distance <= 0.0f) continue;
    const float along = glm::dot(to / distance, dir);
    // A cosine of 0.3 admits controls up to about 72 degrees off the direction, and keeps the
    // division below positive.
    if (along < 0.3f) continue;  // roughly that way only
    const float score = distance / along;
    if (best == nullptr || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  if (best == nullptr) return false;
  selected_ = best;
  return true;
}

// True means a usable control had the focus, not that its hook did anything.
bool UiSystem::Submit() {
  Selectable* s = Selected();
  if (s == nullptr) return false;
  Guarded(*s, "submit", [&] { s->OnSubmit(); });
  FocusInput(dynamic_cast<InputField*>(s));
  return true;
}

// Runs the click hook alone, without pointer down or up and without touching pressCount_. A
// control with no rectangle on a shown screen canvas, such as one on a world-space canvas, counts
// as hidden.
UiSystem::ClickResult UiSystem::TryClick(SceneObject& object) {
  Selectable* s = object.GetComponent<Selectable>();
  if (s == nullptr) return ClickResult::NotFound;
  if (!s->IsVisible()) return ClickResult::Hidden;
  if (!s->IsInteractable()) return ClickResult::NotInteractable;
  const auto rect = UiLayout::ScreenRect(object, Width(), Height());
  if (!rect) return ClickResult::Hidden;
  // Whatever covers the control's centre would take a real press there.
  if (HitTest(Centre(*rect)) != s) return ClickResult::Covered;
  Guarded(*s, "click", [&] { s->OnPointerClick(); });
  FocusInput(dynamic_cast<InputField*>(s));
  return ClickResult::Clicked;
}

namespace {
// The switched-on controls of that name in the loaded scenes, in hierarchy order, one per object.
std::vector<Handle<SceneObject>> SwitchedOnNamed(std::string_view name) {
  const SceneManager& scenes = Runtime::Current().Scenes();
  std::vector<SceneObject*> found;
  ForEachRegistered<Selectable>([&](Selectable& s) {
    SceneObject& o = s.Owner();
    if (o.Name() != name) return;
    if (&o.GetScene() != &scenes.Active() && &o.GetScene() != &scenes.Persistent()) return;
    // An object carrying two controls is visited twice but listed once.
    if (std::find(found.begin(), found.end(), &o) == found.end()) found.push_back(&o);
  });
  HierarchyOrder::Sort(found);
  return {found.begin(), found.end()};
}
}  // namespace

Selectable* UiSystem::FindSwitchedOn(std::string_view name) {
  for (const Handle<SceneObject>& h : SwitchedOnNamed(name)) {
    if (SceneObject* o = h.Get()) return o->GetComponent<Selectable>();
  }
  return nullptr;
}

UiSystem::ClickResult UiSystem::TryClickSwitchedOn(std::string_view name) {
  // Relies on the declared order of ClickResult: NotFound is 1, and Hidden, NotInteractable and
  // Covered follow as 2, 3 and 4. Clicked is 0, so it has to return before the comparison.
  ClickResult best = ClickResult::NotFound;
  for (const Handle<SceneObject>& h : SwitchedOnNamed(name)) {
    SceneObject* o = h.Get();
    if (o == nullptr) continue;
    const ClickResult r = TryClick(*o);
    if (r == ClickResult::Clicked) return r;
    // Covered beats not interactable beats hidden: the closer to clickable, the better the hint.
    if (static_cast<int>(r) > static_cast<int>(best)) best = r;
  }
  return best;
}

UiSystem::ClickResult UiSystem::TryClickByName(std::string_view name) {
  const ClickResult r = TryClickSwitchedOn(name);
  if (r != ClickResult::NotFound) return r;
  // None is switched on: a control of that name on an inactive object, or switched off, is hidden.
  bool exists = false;
  // Each visited object overwrites exists, so the visit must stop at the first match or a later
  // object would reset it.
  detail::VisitLoaded(true, [&](const SceneObject& o) {
    exists = o.Name() == name && o.GetComponent<Selectable>() != nullptr;
    return !exists;
  });
  return exists ? ClickResult::Hidden : ClickResult::NotFound;
}

const char* ToString(UiSystem::ClickResult result) {
  switch (result) {
    case UiSystem::ClickResult::Clicked: return "clicked";
    case UiSystem::ClickResult::NotFound: return "no such control";
    case UiSystem::ClickResult::Hidden: return "hidden";
    case UiSystem::ClickResult::NotInteractable: return "not interactable";
    case UiSystem::ClickResult::Covered: return "covered by another element";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "?";
}

}  // namespace engine
