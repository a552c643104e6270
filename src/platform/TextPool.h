#pragma once
// Short texts kept side by side in shared blocks. A loaded question has up to six short
// fields; a heap block of their own would cost each of them more in bookkeeping than its text.

#include "platform/Types.h"

#include <QByteArrayView>

class TTextPool {
public:
    // A copy of text. It is an ordinary string to its users: Qt counts it as an owner of the
    // block it lies in, so a block lives as long as any string in it, and changing a string
    // first copies its bytes out.
    AnsiString Keep(QByteArrayView text);
    // Starts a new block at the next Keep (the strings already kept stay valid).
    void Clear();

private:
    static constexpr qsizetype BlockSize = 64 * 1024;
    // A text longer than this gets memory of its own, so that a block is not given up for it.
    static constexpr qsizetype LongText = BlockSize / 4;

    AnsiString FBlock;     // the block being filled
    char* FFree = nullptr; // its unused rest
    qsizetype FFreeSize = 0;
};
