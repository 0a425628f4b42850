// The exchange's link policy as a table: sequences of request outcomes and what follows each, with no
// thread, port or driver.

#include "simulator/online/link_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace sim {
namespace {

// One-letter outcomes let each table row read as a sequence.
constexpr Outcome A = Outcome::Answer, E = Outcome::Exception, T = Outcome::Timeout, G = Outcome::Garbage,
                  B = Outcome::Busy;
// A verdict pairs what to do with the request with any change of link state; kRefusedUp is a
// skipped request that still brings the link up.
constexpr Verdict kDone{Action::Done, LinkChange::None}, kUp{Action::Done, LinkChange::Up},
    kRetry{Action::Retry, LinkChange::None}, kSkip{Action::Skip, LinkChange::None},
    kDown{Action::Skip, LinkChange::Down}, kRefusedUp{Action::Skip, LinkChange::Up};

// outcomes and verdicts are paired by index, and retryCount goes straight to the LinkPolicy
// constructor.
struct Case {
    const char* name;
    int retryCount;
    std::vector<Outcome> outcomes;
    std::vector<Verdict> verdicts;
};

const char* Name(Action action) {
    return action == Action::Done ? "done" : action == Action::Retry ? "retry" : "skip";
}
// None prints as nothing, so a message reads e.g. "done" or "skip +down".
const char* Name(LinkChange change) {
    return change == LinkChange::None ? "" : change == LinkChange::Down ? " +down" : " +up";
}

// As the table shows, time-outs get retryCount retries, while garbage and busy each get
// retryCount+2; busy is then skipped without downing the link. With retryCount 1, G G E G G G G
// gives three retries after the exception and downs the link on the fourth garbage.
TEST(LinkPolicy, OutcomeSequences) {
    const Case cases[] = {
        {"answers keep the link up", 2, {A, A}, {kDone, kDone}},
        {"an exception is an answer: skipped alone, link stays up", 0, {E, A, E}, {kSkip, kDone, kSkip}},
        {"time-outs are retried retryCount times, then skipped with the link down",
         2,
         {T, T, T},
         {kRetry, kRetry, kDown}},
        {"retryCount 0: the first time-out downs the link", 0, {T}, {kDown}},
        {"garbage gets two more tries than silence", 0, {G, G, G}, {kRetry, kRetry, kDown}},
        {"an answer starts the counts again", 1, {T, A, T, T}, {kRetry, kDone, kRetry, kDown}},
        {"an exception starts the counts again",
         1,
         {G, G, E, G, G, G, G},
         {kRetry, kRetry, kSkip, kRetry, kRetry, kRetry, kDown}},
        {"down is said once; later failures only skip",
         0,
         {T, T, G, G, G},
         {kDown, kSkip, kRetry, kRetry, kSkip}},
        {"the next answer brings the link up, once", 0, {T, A, A}, {kDown, kUp, kDone}},
        {"an exception also shows the line is alive", 0, {T, E}, {kDown, kRefusedUp}},
        {"time-outs and garbage are counted apart", 1, {T, G, T}, {kRetry, kRetry, kDown}},
        {"a negative retry count is taken as 0", -3, {T}, {kDown}},
        {"busy is retried as long as garbage, then skipped; the link stays up", 0, {B, B, B}, {kRetry, kRetry, kSkip}},
        {"busy starts the other counts again", 0, {G, G, B, G, G, G}, {kRetry, kRetry, kRetry, kRetry, kRetry, kDown}},
        {"busy shows a down link alive", 0, {T, B}, {kDown, Verdict{Action::Retry, LinkChange::Up}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards against a table row whose two lists differ in length before they are indexed
        // together.
        ASSERT_EQ(c.outcomes.size(), c.verdicts.size());
        // A fresh policy per case, so no counts or link state carry over between rows.
        LinkPolicy policy(c.retryCount);
        for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
            Verdict got = policy.After(c.outcomes[i]);
            EXPECT_EQ(got, c.verdicts[i])
                << "step " << i << ": got " << Name(got.action) << Name(got.link) << ", want "
                << Name(c.verdicts[i].action) << Name(c.verdicts[i].link);
        }
    }
}

// PortLost reports Down only on its first call; afterwards a time-out is still retried, and the
// first answer gives kUp and clears Down().
TEST(LinkPolicy, ALostPortDownsTheLinkOnceAndAnAnswerBringsItUp) {
    LinkPolicy policy(3);
    EXPECT_EQ(policy.After(T), kRetry);
    EXPECT_EQ(policy.PortLost(), LinkChange::Down);
    EXPECT_TRUE(policy.Down());
    EXPECT_EQ(policy.PortLost(), LinkChange::None);
    EXPECT_EQ(policy.After(T), kRetry) << "the counts started again with the port";
    EXPECT_EQ(policy.After(A), kUp);
    EXPECT_FALSE(policy.Down());
}

}  // namespace
}  // namespace sim
