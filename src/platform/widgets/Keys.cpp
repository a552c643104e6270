// SPDX-License-Identifier: MIT
#include "Keys.h"

#include <QKeyEvent>

namespace {

// X key symbols of the keypad (as X11 and xkbcommon number them), which Qt passes on as the
// event's native virtual key on X11 and Wayland.
constexpr quint32 XK_KP_0 = 0xffb0; // KP_0..KP_9 follow in order
constexpr quint32 XK_KP_9 = 0xffb9;
// The keys under the digits while Num Lock is off, by digit 0..9: Insert, End, Down,
// Page Down, Left, Begin, Right, Home, Up, Page Up.
constexpr quint32 KeypadNavigationSymbols[10] = {0xff9e, 0xff9c, 0xff99, 0xff9b, 0xff96,
                                                 0xff9d, 0xff98, 0xff95, 0xff97, 0xff9a};
// The same keys as Qt names them when it marks them with the keypad modifier.
constexpr Qt::Key KeypadNavigationKeys[10] = {Qt::Key_Insert, Qt::Key_End,   Qt::Key_Down,  Qt::Key_PageDown,
                                              Qt::Key_Left,   Qt::Key_Clear, Qt::Key_Right, Qt::Key_Home,
                                              Qt::Key_Up,     Qt::Key_PageUp};

constexpr Qt::KeyboardModifiers CommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

int KeypadDigitOf(const QKeyEvent& event)
{
    const quint32 symbol = event.nativeVirtualKey();
    if (symbol >= XK_KP_0 && symbol <= XK_KP_9)
        return static_cast<int>(symbol - XK_KP_0);
    for (int digit = 0; digit <= 9; ++digit) {
        if (symbol == KeypadNavigationSymbols[digit])
            return digit;
    }
    // No native symbol (synthesised events) or none of the keypad's: the modifier decides.
    if (!(event.modifiers() & Qt::KeypadModifier))
        return -1;
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    for (int digit = 0; digit <= 9; ++digit) {
        if (key == KeypadNavigationKeys[digit])
            return digit;
    }
    return -1;
}

bool TKey::Matches(const QKeyEvent& event) const
{
    if (event.modifiers() & CommandModifiers)
        return false;
    switch (Kind) {
    case TKind::Letter:
        // Qt names a letter's key by the upper-case letter, with Shift or Caps Lock or not.
        return event.key() == Qt::Key_A + (Value - 'A') && KeypadDigitOf(event) < 0;
    case TKind::KeypadDigit:
        return KeypadDigitOf(event) == Value;
    case TKind::Enter:
        return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    }
    return false;
}
