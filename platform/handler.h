#pragma once

#include "platform/end.h"

#include <QApplication>

#include <utility>

namespace platform {

// Wraps an event handler so that End() inside it stops the handler there and
// goes no further than the event loop: exceptions never cross Qt's frames.
template<typename Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](auto &&...args) {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const ProgramEnded &) {
        }
    };
}

// Wraps the Click of a control or a menu item. While a message box holds the
// program no Click runs: neither the mouse nor the keyboard can reach the
// windows behind it, and a screen reader's action, which Qt would carry out
// there all the same, must not start a handler inside another's message.
template<typename Handler>
auto ClickHandler(Handler handler)
{
    return Guarded([handler = std::move(handler)] {
        if (!QApplication::activeModalWidget())
            handler();
    });
}

} // namespace platform
