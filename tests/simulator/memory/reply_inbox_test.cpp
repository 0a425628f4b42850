// A reply never undoes a write: the inbox compares the write sequence a reply's read went out at with
// the numbers of the panel's writes of its cells, on the window thread, and keeps the panel's value of
// a cell written since; a write the exchange did not send takes the PLC's value back.

#include "simulator/memory/reply_inbox.h"

#include <gtest/gtest.h>

#include "simulator/memory/panel_memory.h"
#include "simulator/memory/write_queue.h"

namespace sim {
namespace {

constexpr StationKey kStation1{1, 1}, kStation2{1, 2};

std::vector<std::uint8_t> Words(std::initializer_list<std::uint16_t> words) {
    std::vector<std::uint8_t> bytes;
    for (std::uint16_t w : words)
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8)});
    return bytes;
}

// The window thread's side as value access plays it, and the exchange's stamp. D 10 to 12 are station
// 1's; D 11 is station 2's too, and station 1's value is selected.
struct Panel {
    PanelMemory memory;
    ExchangeLock lock;
    WriteQueue queue{lock};
    ReplyInbox inbox;

    Panel() {
        queue.SetOnline(true);
        memory.Stations().Use(kStation1, Area::D, 10, 3);
        memory.Stations().Use(kStation2, Area::D, 11, 1);
        memory.Stations().Select(memory, kStation1, Area::D, 11, 1);
        queue.SetAppendObserver([this](const WriteRequest& request, std::uint64_t sequence) {
            const std::uint16_t now = memory.ReadWord(Area::D, request.address).value;
            inbox.Written(Area::D, request.address, std::span(&now, 1), request.station, sequence);
        });
    }
    // Station 1's D 11 takes `value` in the panel: the memory, then (queued) the request for the PLC.
    void Write(std::uint16_t value, bool queued) {
        const std::uint16_t before = memory.ReadWord(Area::D, 11).value;
        memory.WriteWord(Area::D, 11, value);
        inbox.Written(Area::D, 11, std::span(&before, 1), 1, queue.NextSequence());
        if (!queued) return;
        WriteRequest request;
        request.SetArea("4x");
        request.address = 11;
        request.station = 1;
        request.count = 1;
        queue.Append(request);
    }
    std::uint16_t Value(StationKey key, std::int32_t index) {
        memory.Stations().Select(memory, key, Area::D, index, 1);
        return memory.ReadWord(Area::D, index).value;
    }
};

TEST(ReplyInbox, AReplyKeepsOffTheCellsWrittenAfterItsReadWentOut) {
    enum class Order { WriteThenRead, ReadThenWrite, QueuedThenRead, SentThenRead };
    struct Case {
        const char* what;
        Order order;
        StationKey from;
        std::uint16_t station1At11, station2At11;
    };
    const Case cases[] = {
        {"a write before the read went out: the reply is the PLC's word on it", Order::WriteThenRead,
         kStation1, 91, 0},
        {"a write after the read went out, before the reply is applied: the panel's value stays",
         Order::ReadThenWrite, kStation1, 7, 0},
        {"a write still queued when the read went out is not on the PLC: the panel's value stays",
         Order::QueuedThenRead, kStation1, 7, 0},
        {"a write sent before the read went out: the reply is the PLC's word on it", Order::SentThenRead,
         kStation1, 91, 0},
        {"another station's reply of the shared cell lands in its own value", Order::ReadThenWrite, kStation2,
         7, 91},
    };
    for (const Case& c : cases) {
        Panel panel;
        std::uint64_t readAt = 0;
        switch (c.order) {
            case Order::WriteThenRead:
                panel.Write(7, false);
                readAt = panel.queue.SentSequence();
                break;
            case Order::ReadThenWrite:
                readAt = panel.queue.SentSequence();
                panel.Write(7, true);
                break;
            case Order::QueuedThenRead:
                panel.Write(7, true);
                readAt = panel.queue.SentSequence();
                break;
            case Order::SentThenRead:
                panel.Write(7, true);
                panel.queue.RemoveHead();
                readAt = panel.queue.SentSequence();
                break;
        }
        panel.inbox.Post({Area::D, 10, Words({90, 91, 92}), c.from.station, c.from.link, readAt});
        panel.inbox.ApplyTo(panel.memory);
        EXPECT_EQ(panel.Value(kStation1, 11), c.station1At11) << c.what;
        EXPECT_EQ(panel.Value(kStation2, 11), c.station2At11) << c.what;
        // The cells around the written one take the reply, whichever station's.
        EXPECT_EQ(panel.Value(kStation1, 10), 90) << c.what;
        EXPECT_EQ(panel.Value(kStation1, 12), 92) << c.what;
    }
}

// The link is down: a write is dropped unsent, and its cell goes back to what the PLC last said (a
// reply that came in after the write, though not taken, said it last), in order with the replies.
TEST(ReplyInbox, AWriteNotSentTakesThePlcsValueBack) {
    Panel panel;
    panel.inbox.Post({Area::D, 11, Words({91}), 1, 1, panel.queue.SentSequence()});
    panel.inbox.ApplyTo(panel.memory);
    const std::uint64_t readAt = panel.queue.SentSequence();
    panel.Write(7, true);
    WriteRequest dropped;
    ASSERT_TRUE(panel.queue.CopyHead(dropped));
    panel.queue.RemoveHead();
    panel.inbox.Post({Area::D, 11, Words({95}), 1, 1, readAt});  // read before the write was dropped
    panel.inbox.ApplyTo(panel.memory);
    EXPECT_EQ(panel.Value(kStation1, 11), 7) << "a reply read before the write";

    panel.Write(8, true);  // a second press, queued behind the first's drop
    panel.inbox.PostUnsent({Area::D, 11, 1, 1, 1, dropped.sequence});
    panel.inbox.ApplyTo(panel.memory);
    EXPECT_EQ(panel.Value(kStation1, 11), 8) << "the later write is not the dropped one's to take back";
    ASSERT_TRUE(panel.queue.CopyHead(dropped));
    panel.queue.RemoveHead();
    panel.inbox.PostUnsent({Area::D, 11, 1, 1, 1, dropped.sequence});
    panel.inbox.Post({Area::D, 11, Words({95}), 1, 1, panel.queue.SentSequence()});
    panel.inbox.ApplyTo(panel.memory);
    EXPECT_EQ(panel.Value(kStation1, 11), 95);
    EXPECT_EQ(panel.inbox.Writes().Size(), 0u) << "a read after every write: nothing is kept";
}

}  // namespace
}  // namespace sim
