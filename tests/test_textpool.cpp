// The pool that keeps the question store's texts: what it hands out must behave as ordinary
// strings, whatever happens to the pool or to the other strings in the same block.

#include "TestSupport.h"

#include "platform/TextPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Bytes that tell texts apart, of the given length.
QByteArray Pattern(int seed, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((seed * 31 + i * 7) % 251 + 1);
    return bytes;
}

void ExpectKeptAs(const AnsiString& kept, const QByteArray& original)
{
    EXPECT_EQ(kept, original);
    EXPECT_EQ(kept.size(), original.size());
    EXPECT_EQ(kept.constData()[kept.size()], '\0') << "Qt's strings end with a NUL";
}

} // namespace

TEST(TextPool, KeepsTextsOfEverySizeIntactAcrossBlocks)
{
    // Sizes around the long-text limit and the block size, and enough texts to fill
    // several blocks; NUL bytes inside a text are kept.
    const std::vector<qsizetype> sizes = {1, 2, 15, 16, 17, 100, 4095, 16383, 16384, 16385, 65535, 65536, 70000};
    TTextPool pool;
    std::vector<QByteArray> originals;
    std::vector<AnsiString> kept;
    for (int round = 0; round < 40; ++round) {
        for (qsizetype size : sizes) {
            QByteArray text = Pattern(round, size);
            if (size > 3)
                text[size / 2] = '\0';
            kept.push_back(pool.Keep(text));
            originals.push_back(text);
        }
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectKeptAs(kept[i], originals[i]);
    }
    EXPECT_TRUE(pool.Keep(QByteArrayView()).isEmpty());
    EXPECT_TRUE(pool.Keep(QByteArrayView("", 0)).isEmpty());
}

TEST(TextPool, KeptTextsOutliveClearAndThePool)
{
    auto pool = std::make_unique<TTextPool>();
    const AnsiString a = pool->Keep("first");
    AnsiString b = pool->Keep("second");
    pool->Clear();
    const AnsiString c = pool->Keep("third, in a new block");
    AnsiString copyOfB = b;
    b = AnsiString();
    pool.reset();
    ExpectKeptAs(a, "first");
    ExpectKeptAs(copyOfB, "second");
    ExpectKeptAs(c, "third, in a new block");
}

TEST(TextPool, ChangingAKeptTextLeavesItsNeighboursAlone)
{
    struct Case {
        const char* name;
        bool keepNeighbours; // the neighbours still exist when the text changes
        bool dropPool;       // the pool has let go of the block
    } cases[] = {
        {"neighbours alive, pool filling the block", true, false},
        {"neighbours alive, pool cleared", true, true},
        {"text alone in its block", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTextPool pool;
        AnsiString before = pool.Keep("before");
        AnsiString text = pool.Keep("text");
        AnsiString after = pool.Keep("after");
        if (!c.keepNeighbours) {
            before = AnsiString();
            after = AnsiString();
        }
        if (c.dropPool)
            pool.Clear();

        const AnsiString copy = text;
        text.append(" grown past its end");
        text[0] = 'T';
        ExpectKeptAs(text, "Text grown past its end");
        ExpectKeptAs(copy, "text");
        if (c.keepNeighbours) {
            ExpectKeptAs(before, "before");
            ExpectKeptAs(after, "after");
        }
        // The pool goes on handing out intact texts after the change.
        ExpectKeptAs(pool.Keep("later"), "later");
        if (c.keepNeighbours)
            ExpectKeptAs(after, "after");
    }
}
