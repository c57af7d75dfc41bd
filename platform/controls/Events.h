// The event types the controls fire and the small enumerations their settings take.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/controls/Object.h"

#include <exception>
#include <functional>
#include <utility>

// What a form does once its close handler has run (the handler may change it).
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// How a control follows its parent's size: alClient fills the parent's client area.
enum TAlign { alNone, alClient };

// The outer edge of a panel.
enum TBevelCut { bvNone, bvLowered, bvRaised };

// Handlers receive the control that fired as Sender; X and Y are in that control's own pixels.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

// Binds a method of an object as a handler, the way a window wires its own methods:
// ImTlo->OnClick = Closure(this, &TFGlowny::ImTloClick);
// The object must outlive the control the handler is given to (a window owns its controls).
template <class Object, class Owner, class... Args>
auto Closure(Object* object, void (Owner::*method)(Args...))
{
    return [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
}
