#include "platform/TextPool.h"

#include <cstring>

AnsiString TTextPool::Keep(QByteArrayView text)
{
    const qsizetype size = text.size();
    if (size == 0)
        return AnsiString();
    if (size > LongText)
        return text.toByteArray();
    const qsizetype needed = size + 1; // with the terminating NUL that Qt's strings carry
    if (needed > FFreeSize) {
        FBlock = AnsiString(BlockSize, Qt::Uninitialized);
        FFree = FBlock.data(); // the block has no other owner yet, so this copies nothing
        FFreeSize = BlockSize;
    }
    char* at = FFree;
    std::memcpy(at, text.data(), static_cast<std::size_t>(size));
    at[size] = '\0';
    FFree += needed;
    FFreeSize -= needed;

    // A counted reference to the block, narrowed to the text. Qt's strings are built to point
    // anywhere inside their block; every change to a shared one detaches it first.
    AnsiString::DataPointer shared = FBlock.data_ptr();
    shared.setBegin(at);
    shared.size = size;
    return AnsiString(std::move(shared));
}

void TTextPool::Clear()
{
    FBlock = AnsiString();
    FFree = nullptr;
    FFreeSize = 0;
}
