#pragma once

#include "platform/end.h"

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

} // namespace platform
