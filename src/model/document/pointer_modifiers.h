#pragma once

// The keyboard modifiers held with a mouse event, as the view reports them
// with each pointer operation, so that tools and objects never read the
// keyboard state themselves.
struct PointerModifiers {
    bool control = false;
    bool shift = false;

    friend bool operator==(const PointerModifiers&, const PointerModifiers&) = default;
};
