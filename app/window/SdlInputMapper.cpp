/*
 * Carries input from SDL to the game's input state and the cursor and rumble requests back out.
 * Handle takes one event at a time and turns it into key, pointer, touch or gamepad calls;
 * ApplyOutputs is meant to run once a frame. One controller is served at a time, recognised by its
 * instance id, and the triggers are turned into key presses by remembering their last values.
 */
#include "app/window/SdlInputMapper.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/input/InputState.h"

namespace app {
namespace {

// SDL calls the arrows just "Up" or "Left", so they are renamed here; other keys keep SDL's own
// names. Returning a string copies the name at once, which matters because SDL may reuse its
// buffer on the next call.
std::string KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return "Up Arrow";
    case SDLK_DOWN:
      return "Down Arrow";
    case SDLK_LEFT:
      return "Left Arrow";
    case SDLK_RIGHT:
      return "Right Arrow";
    default:
      return SDL_GetKeyName(key);
  }
}

std::string ButtonName(Uint8 button) {
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  // SDL returns null for a button it does not know, and a string must not be built from null.
  return std::string("Gamepad ") + (name != nullptr ? name : "?");
}

// The raw range is lopsided: 32767 gives exactly 1, but -32768 gives slightly less than -1, which
// the clamp corrects.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// The game's numbering puts right before middle, unlike SDL's. Other buttons give -1, which the
// caller skips.
int PointerButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Only a crossing of the threshold sends anything: going from 0.3 to 0.6 presses, 0.6 to 0.8 does
// nothing, and falling to exactly 0.5 releases. Each trigger needs its own `last`.
void Trigger(engine::InputState& input, const char* key, float& last, float value) {
  // A trigger counts as a button past half way.
  if (value > 0.5f && last <= 0.5f) input.PressKey(key);
  if (value <= 0.5f && last > 0.5f) input.ReleaseKey(key);
  last = value;
}

}  // namespace

SdlInputMapper::SdlInputMapper() = default;

SdlInputMapper::~SdlInputMapper() {
  // SDL must still be running here, so the mapper has to be destroyed before SDL is shut down.
  if (controller_ != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

void SdlInputMapper::Handle(const SDL_Event& e, engine::InputState& input, int windowWidth, int windowHeight) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // A held key makes the system send repeated key-down events; only the first counts as a
      // press.
      if (e.key.repeat == 0) input.PressKey(KeyName(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      input.ReleaseKey(KeyName(e.key.keysym.sym));
      break;
    case SDL_MOUSEMOTION:
      // The first motion has no earlier position to be measured from, so it places the pointer
      // instead of moving it.
      if (!pointerPlaced_) {
        input.PlacePointer(engine::Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        pointerPlaced_ = true;
        break;
      }
      input.SetPointer(engine::Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The position goes first so that the press or release happens where the click was made.
      input.SetPointer(engine::Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      int button = PointerButton(e.button.button);
      if (button < 0) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        input.PressPointer(button);
      } else {
        input.ReleasePointer(button);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Works on a copy of the whole touch list and hands it back at the end. A lifted finger is
      // only marked as ended here, not removed.
      std::vector<engine::InputState::Touch> touches = input.Touches();
      int id = static_cast<int>(e.tfinger.fingerId);
      // SDL gives finger positions as fractions of the window, so 0.5 across a window 1280 wide
      // becomes 640.
      engine::Vector2 at(e.tfinger.x * static_cast<float>(windowWidth), e.tfinger.y * static_cast<float>(windowHeight));
      auto it = std::find_if(touches.begin(), touches.end(), [&](const auto& t) { return t.id == id; });
      if (it == touches.end()) {
        if (e.type != SDL_FINGERDOWN) break;  // a move or lift of a touch we never saw begin
        touches.push_back({id, at, true, false});
      } else {
        it->position = at;
        if (e.type == SDL_FINGERUP) it->ended = true;
      }
      input.SetTouches(std::move(touches));
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Further controllers are ignored while one is open. If opening fails, the slot stays free
      // for the next one that is added.
      if (controller_ == nullptr) {
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (pad != nullptr) {
          controller_ = pad;
          // The added event carries a device index, while the removal, axis and button events
          // carry an instance id, so the id is fetched here for matching them later.
          controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
          input.SetGamepadConnected(true);
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ != nullptr && e.cdevice.which == controllerId_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
        controller_ = nullptr;
        controllerId_ = -1;
        input.SetGamepadConnected(false);
        // The departed pad sends no more axis events, so a stick held over at that moment would
        // otherwise keep its last value.
        for (int axis = 0; axis < 4; ++axis) input.SetGamepadAxis(axis, 0.0f);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.which != controllerId_) break;
      float v = AxisValue(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          input.SetGamepadAxis(0, v);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          input.SetGamepadAxis(1, -v);  // SDL counts down as positive; the game wants up
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          input.SetGamepadAxis(2, v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          input.SetGamepadAxis(3, -v);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          Trigger(input, "Gamepad lefttrigger", leftTrigger_, v);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          Trigger(input, "Gamepad righttrigger", rightTrigger_, v);
          break;
        default:
          break;
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.which == controllerId_) input.PressKey(ButtonName(e.cbutton.button));
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which == controllerId_) input.ReleaseKey(ButtonName(e.cbutton.button));
      break;
    default:
      break;
  }
}

void SdlInputMapper::ApplyOutputs(const engine::InputState& input) {
  // SDL is called only when the wish differs from what was last applied.
  if (input.CursorVisible() != cursorShown_) {
    cursorShown_ = input.CursorVisible();
    SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
  }
  if (controller_ != nullptr) {
    // The clamp keeps the product within 16 bits: 1 becomes 65535, and a larger value could not be
    // converted.
    auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    // Renewed every frame, so a short duration is enough and rumble stops soon after the game stops asking.
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), strength(input.MotorLow()),
                             strength(input.MotorHigh()), 100);
  }
}

}  // namespace app
