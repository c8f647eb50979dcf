// The two ends of the shared block on one buffer: who may take it in which
// state, and that posted data consumed by requests reaches its message.
#include "conversion-proxy/protocol/ClientBlock.h"
#include "conversion-proxy/protocol/EventRecord.h"
#include "conversion-proxy/protocol/HostBlock.h"
#include "conversion-proxy/protocol/TimingOverride.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace transmute;
using namespace TransmuteProtocol;

namespace {

// Both ends work on the same bytes within one thread, so a test decides the exact order of their
// steps. A new Block is all zeros, which the tests rely on as the free state: HostPosts can claim
// it at once. Set forces a state directly, without the transitions that would normally lead there.
struct Block {
    alignas(8) uint8_t bytes[kSharedDataSize] = {};
    ClientBlock client{bytes};
    HostBlock host{bytes};
    void Set(uint8_t state) { bytes[kBlockStateOffset] = state; }
    uint8_t State() const { return bytes[kBlockStateOffset]; }
};

// The host's courier delivering one posted event with data.
void HostPosts(Block& block, uint32_t message, int32_t value, const std::u16string& text = u"") {
    // A failed ASSERT leaves only this helper; the calling test carries on with whatever state the
    // block then has.
    ASSERT_EQ(HostBlock::Claim::kFromFree, block.host.TryClaim(message));
    EventRecord event;
    event.message = message;
    event.values[0] = value;
    // The second value differs from the first, so swapped fields would show: posting 2 must arrive
    // as value1 = 2 and value2 = 3.
    event.values[1] = value + 1;
    event.text = text;
    WriteEventData(block.bytes, event);
    ASSERT_TRUE(block.host.Publish(message));
}

// One request of the proxy, served by the host, with the client waiting nowhere.
void ClientRequest(Block& block) {
    ASSERT_EQ(ClientBlock::Step::kDone, block.client.TryBeginRequest());
    // RequestTaken moves the block from kBlockRequest to kBlockServing. No answer is begun here,
    // so TryEndRequest has to free the block straight from the serving state.
    block.host.RequestTaken();
    ASSERT_EQ(ClientBlock::Step::kDone, block.client.TryEndRequest());
    ASSERT_EQ(kBlockFree, block.State());
}

// A request may take over a block that holds posted data, but that data is first set aside, which
// ConsumedAhead counts. While the host writes or another request is under way the client must
// wait, and a wait or a refusal leaves the state untouched.
TEST(ClientBlock, BeginRequestByState) {
    struct Case {
        uint8_t state;
        ClientBlock::Step step;
        uint8_t after;
        size_t consumed;
    };
    const Case cases[] = {
        {kBlockFree, ClientBlock::Step::kDone, kBlockRequest, 0},
        {kBlockPostedFailed, ClientBlock::Step::kDone, kBlockRequest, 1},
        {kBlockPostedFileStart, ClientBlock::Step::kDone, kBlockRequest, 1},
        {kBlockHostWriting, ClientBlock::Step::kWait, kBlockHostWriting, 0},
        {kBlockRequest, ClientBlock::Step::kWait, kBlockRequest, 0},
        {kBlockServing, ClientBlock::Step::kWait, kBlockServing, 0},
        {kBlockClosed, ClientBlock::Step::kClosed, kBlockClosed, 0},
    };
    for (const Case& c : cases) {
        // A new pair for each case, so copies set aside by an earlier case cannot add to
        // ConsumedAhead.
        Block block;
        block.Set(c.state);
        // The cast makes a failure print the state as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(c.step, block.client.TryBeginRequest()) << int(c.state);
        EXPECT_EQ(c.after, block.State()) << int(c.state);
        EXPECT_EQ(c.consumed, block.client.ConsumedAhead()) << int(c.state);
    }
}

TEST(ClientBlock, EndRequestWaitsOutASentEventThenFrees) {
    Block block;
    ASSERT_EQ(ClientBlock::Step::kDone, block.client.TryBeginRequest());
    block.host.RequestTaken();
    ASSERT_EQ(kBlockServing, block.State());
    // OnFileInfo goes out while the proxy waits inside its send.
    const HostBlock::Claim claim = block.host.TryClaim(kFileInfo);
    ASSERT_EQ(HostBlock::Claim::kFromServing, claim);
    // The claim has put the block into the host's hands, so the request cannot end until Unclaim.
    // Unclaim is given the claim it undoes and therefore restores kBlockServing rather than
    // kBlockFree; the request is still open.
    EXPECT_EQ(ClientBlock::Step::kWait, block.client.TryEndRequest());
    block.host.Unclaim(claim);
    EXPECT_EQ(kBlockServing, block.State());
    EXPECT_EQ(ClientBlock::Step::kDone, block.client.TryEndRequest());
    EXPECT_EQ(kBlockFree, block.State());
}

// Mixes both places posted data can be: Failed(1) and FileStart(2) end up as copies held by the
// client, while Notify(3) remains in the block. The messages are then handled in the order posted.
TEST(ClientBlock, DataConsumedByRequestsReachesItsMessagesInOrder) {
    Block block;
    HostPosts(block, kFailed, 1);
    ClientRequest(block);  // consumes Failed(1) ahead of its message
    HostPosts(block, kFileStart, 2, u"second");
    ClientRequest(block);
    HostPosts(block, kNotify, 3);  // stays in the block

    PostedEventData data;
    ASSERT_EQ(ClientBlock::Take::kTaken, block.client.TryTakePosted(kFailed, &data));
    EXPECT_EQ(1, data.Value());
    ASSERT_EQ(ClientBlock::Take::kTaken, block.client.TryTakePosted(kFileStart, &data));
    EXPECT_EQ(std::u16string(u"second"), FieldText(data.record.text));
    EXPECT_EQ(2, data.record.value1);
    EXPECT_EQ(3, data.record.value2);
    // The first two takes were met from the copies, so they must not have freed or altered the
    // block, which still holds the Notify data.
    EXPECT_EQ(kBlockPostedNotify, block.State());
    ASSERT_EQ(ClientBlock::Take::kTaken, block.client.TryTakePosted(kNotify, &data));
    EXPECT_EQ(3, data.Value());
    EXPECT_EQ(kBlockFree, block.State()) << "handling the message frees the block for the next event";
}

// A message finds its data by the block's state. Data marked for a different message counts as
// missing and stays put for its owner, while an unfinished write means wait. A free block still
// yields its bytes, which covers a host that never marks what it posts.
TEST(ClientBlock, TakePostedByState) {
    struct Case {
        const char* name;
        uint8_t state;
        uint32_t message;
        ClientBlock::Take take;
        uint8_t after;
    };
    const Case cases[] = {
        {"its own data", kBlockPostedFailed, kFailed, ClientBlock::Take::kTaken, kBlockFree},
        {"not marked yet", kBlockHostWriting, kFailed, ClientBlock::Take::kWait, kBlockHostWriting},
        {"another message's data", kBlockPostedNotify, kFailed, ClientBlock::Take::kMissing, kBlockPostedNotify},
        {"a peer that does not mark", kBlockFree, kNotify, ClientBlock::Take::kTaken, kBlockFree},
        {"closed", kBlockClosed, kNotify, ClientBlock::Take::kMissing, kBlockClosed},
    };
    for (const Case& c : cases) {
        Block block;
        const int32_t value = 4711;
        std::memcpy(block.bytes, &value, sizeof value);
        // The state is set after the value is copied in, as a host marks data only once it is
        // written.
        block.Set(c.state);
        PostedEventData data;
        EXPECT_EQ(c.take, block.client.TryTakePosted(c.message, &data)) << c.name;
        if (c.take == ClientBlock::Take::kTaken) {
            EXPECT_EQ(value, data.Value()) << c.name;
        }
        EXPECT_EQ(c.after, block.State()) << c.name;
    }
}

TEST(ClientBlock, CopiesOfALostMessageAreDropped) {
    Block block;
    HostPosts(block, kFailed, 1);
    ClientRequest(block);  // Failed(1) consumed ahead, but its message never comes
    HostPosts(block, kNotify, 2);
    PostedEventData data;
    // The block's state matches Notify, so its data is taken even though an older Failed copy is
    // still held. That copy can no longer be matched in order and is discarded, bringing
    // ConsumedAhead back to 0.
    ASSERT_EQ(ClientBlock::Take::kTaken, block.client.TryTakePosted(kNotify, &data));
    EXPECT_EQ(2, data.Value());
    EXPECT_EQ(0u, block.client.ConsumedAhead());
}

TEST(ClientBlock, TextWithoutNulIsCutAtItsField) {
    Block block;
    std::memset(block.bytes, 0x41, sizeof(FileStartRecord));  // 'AA' units everywhere, no NUL
    block.Set(kBlockPostedFileStart);
    PostedEventData data;
    // The copy handed out must end in a NUL even if the block's text does not, or FieldText would
    // have no end to find within the field.
    ASSERT_EQ(ClientBlock::Take::kTaken, block.client.TryTakePosted(kFileStart, &data));
    EXPECT_EQ(kFileStartTextChars - 1, FieldText(data.record.text).size());
    EXPECT_EQ(0, data.record.text[kFileStartTextChars - 1]);
}

// Only kFileInfo may claim a block that is being served: it is sent, so the client can handle it
// while waiting inside its request. Posted data such as kFileStart would have to stay until the
// client is back in its message loop, so it waits for a free block.
TEST(HostBlock, ClaimByStateAndMessage) {
    struct Case {
        uint8_t state;
        uint32_t message;
        HostBlock::Claim claim;
    };
    const Case cases[] = {
        {kBlockFree, kFailed, HostBlock::Claim::kFromFree},
        {kBlockFree, kFileInfo, HostBlock::Claim::kFromFree},
        {kBlockServing, kFileInfo, HostBlock::Claim::kFromServing},
        {kBlockServing, kFileStart, HostBlock::Claim::kWait},
        {kBlockRequest, kFileInfo, HostBlock::Claim::kWait},
        {kBlockPostedFailed, kFileInfo, HostBlock::Claim::kWait},
        {kBlockPostedFailed, kNotify, HostBlock::Claim::kWait},
        {kBlockHostWriting, kNotify, HostBlock::Claim::kWait},
        {kBlockClosed, kFileInfo, HostBlock::Claim::kClosed},
    };
    for (const Case& c : cases) {
        Block block;
        block.Set(c.state);
        EXPECT_EQ(c.claim, block.host.TryClaim(c.message)) << int(c.state) << " " << c.message;
    }
}

// Beginning an answer moves kBlockServing back to kBlockRequest, a state in which even kFileInfo
// cannot claim the block, so no event can overwrite the answer. A free block is answered without
// that guard, and posted data or a closed block refuses the answer.
TEST(HostBlock, AnswerByState) {
    struct Case {
        uint8_t state;
        HostBlock::Answer answer;
        uint8_t after;
    };
    const Case cases[] = {
        {kBlockServing, HostBlock::Answer::kGuarded, kBlockRequest},
        {kBlockRequest, HostBlock::Answer::kGuarded, kBlockRequest},
        {kBlockFree, HostBlock::Answer::kUnguarded, kBlockFree},
        {kBlockHostWriting, HostBlock::Answer::kWait, kBlockHostWriting},
        {kBlockPostedNotify, HostBlock::Answer::kRefused, kBlockPostedNotify},
        {kBlockClosed, HostBlock::Answer::kRefused, kBlockClosed},
    };
    for (const Case& c : cases) {
        Block block;
        block.Set(c.state);
        EXPECT_EQ(c.answer, block.host.TryBeginAnswer()) << int(c.state);
        EXPECT_EQ(c.after, block.State()) << int(c.state);
    }
}

// Closing wins over a claim already held: Publish reports false, and Unclaim must not put back the
// free state it came from, or the host could claim the block again.
TEST(HostBlock, NothingIsMarkedAfterTheProxyClosed) {
    Block block;
    ASSERT_EQ(HostBlock::Claim::kFromFree, block.host.TryClaim(kNotify));
    block.client.Close();
    EXPECT_FALSE(block.host.Publish(kNotify));
    block.host.Unclaim(HostBlock::Claim::kFromFree);
    EXPECT_EQ(kBlockClosed, block.State());
}

TEST(EventRecord, FileStartRecordIsZeroedAndCut) {
    Block block;
    // A filler other than zero shows both which bytes the record write cleared and which it left
    // alone.
    std::memset(block.bytes, 0xEE, sizeof block.bytes);
    EventRecord event;
    event.message = kFileStart;
    event.values[0] = 1;
    event.values[1] = -2;
    event.values[2] = 3;
    event.values[3] = -4;
    event.text = std::u16string(300, u'x');
    WriteEventData(block.bytes, event);
    FileStartRecord record;
    std::memcpy(&record, block.bytes, sizeof record);
    // 300 characters are cut to 259, leaving index 259 for the NUL.
    EXPECT_EQ(std::u16string(259, u'x'), FieldText(record.text));
    EXPECT_EQ(0, record.text[259]);
    EXPECT_EQ(1, record.value1);
    EXPECT_EQ(-2, record.value2);
    EXPECT_EQ(3, record.value3);
    EXPECT_EQ(-4, record.value4);
    EXPECT_EQ(0xEE, block.bytes[sizeof record]) << "nothing beyond the record is written";

    // Written over the long text on purpose: any x surviving from index 2 on would mean the tail
    // was not cleared.
    event.text = u"ab";
    WriteEventData(block.bytes, event);
    std::memcpy(&record, block.bytes, sizeof record);
    for (size_t i = 2; i < kFileStartTextChars; ++i) ASSERT_EQ(0, record.text[i]) << i;
}

// Any fault discards the whole text: "12ms" gives the fallback, not 12. "0" passes the digit loop
// and is turned away at the end, and 3600000 is the largest value accepted.
TEST(TimingOverride, AcceptsOnlyWholePositiveNumbers) {
    struct Case {
        const char* text;
        uint32_t expected;
    };
    const Case cases[] = {{nullptr, 10000}, {"", 10000}, {"250", 250},   {"0", 10000},
                          {"-5", 10000},    {"12ms", 10000}, {"3600001", 10000}, {"3600000", 3600000}};
    for (const Case& c : cases) EXPECT_EQ(c.expected, ParseTimingMs(c.text, 10000)) << (c.text ? c.text : "null");
}

}  // namespace
