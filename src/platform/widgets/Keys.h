// SPDX-License-Identifier: MIT
#pragma once
// Keys as the user sees them on the keyboard, whatever code the window system gives them.
// A letter is the letter its key types, on any layout that types it (the Czech one too). A
// keypad digit is the key of the numeric keypad that carries it, with Num Lock on or off:
// X11 marks keypad keys with Qt::KeypadModifier and sends End, Down, Page Down, Left, Begin
// under 1 to 5 while Num Lock is off; a native Wayland client may get the digit without the
// modifier, and only the native key symbol (KP_1 and so on) tells the keypad apart there.

class QKeyEvent;

struct TKey {
    enum class TKind { Letter, KeypadDigit, Enter };
    TKind Kind;
    int Value; // the letter 'A'..'Z', the digit 0..9; 0 for Enter

    static TKey Letter(char letter) { return {TKind::Letter, letter}; }
    static TKey KeypadDigit(int digit) { return {TKind::KeypadDigit, digit}; }
    static TKey Enter() { return {TKind::Enter, 0}; } // Return or the keypad's Enter

    // The event is this key, pressed without Ctrl, Alt or Meta (which belong to menus and
    // commands).
    bool Matches(const QKeyEvent& event) const;
};

// The digit of the keypad key pressed, in either state of Num Lock; -1 for any other key.
int KeypadDigitOf(const QKeyEvent& event);
