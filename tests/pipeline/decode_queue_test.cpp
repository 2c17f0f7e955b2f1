// The decode queue's one worker and its tickets, on a user-interface thread that the test runs:
// the order of the jobs, where their results go, cancelling, waiting and the queue's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/pipeline/decode_queue.h"
#include "scripted_ui_thread.h"
#include "tests/common/step_gate.h"

namespace cp::testing {
namespace {

using Priority = DecodeQueue::Priority;

// A queue whose jobs record what ran, on the worker, and what their continuations got, on the
// user-interface thread. The queue goes first: its worker is joined before what it writes.
struct Queue {
  ScriptedUiThread ui;
  std::vector<std::string> worked;  // written on the worker, read once it has posted
  std::vector<std::string> done;
  std::thread::id ui_thread = std::this_thread::get_id();
  std::size_t posted = 0;
  std::unique_ptr<DecodeQueue> queue = std::make_unique<DecodeQueue>(ui);

  // A job whose work announces `step` (for a gate to hold) and gives its name.
  Ticket<std::string> post(std::string name, Priority priority = Priority::Normal,
                           Step step = Step::Decode) {
    DecodeQueue& pipeline = *queue;
    ++posted;
    return pipeline.post<std::string>(
        priority,
        [this, &pipeline, name, step] {
          pipeline.entering(step);
          worked.push_back(name);
          return name;
        },
        [this](std::string result) {
          EXPECT_EQ(std::this_thread::get_id(), ui_thread);
          done.push_back(std::move(result));
        });
  }
};

TEST(DecodeQueue, RunsDecodedPicturesFirstAndHandsResultsToTheUserInterfaceThreadInOrder) {
  Queue q;
  StepGate gate(*q.queue);
  gate.hold(Step::Read);
  q.post("running", Priority::Normal, Step::Read);
  gate.until_held();
  q.post("normal 1");
  q.post("first 1", Priority::First);
  q.post("normal 2");
  q.post("first 2", Priority::First);
  gate.release();

  q.ui.until_posted(5);
  EXPECT_TRUE(q.done.empty());  // until the user-interface thread runs
  EXPECT_EQ(q.ui.run_posted(), 5u);
  const std::vector<std::string> order{"running", "first 1", "first 2", "normal 1", "normal 2"};
  EXPECT_EQ(q.worked, order);
  EXPECT_EQ(q.done, order);
  EXPECT_FALSE(gate.taken_on(std::this_thread::get_id()));
}

// However far the job has come when its ticket is cancelled, the work is done and the
// continuation never runs.
enum class CancelledWhile { WaitingInTheQueue, Running, WaitingForTheUserInterfaceThread };

class CancelTest : public ::testing::TestWithParam<CancelledWhile> {};

TEST_P(CancelTest, TheContinuationNeverRuns) {
  Queue q;
  StepGate gate(*q.queue);
  Ticket<std::string> ticket;
  switch (GetParam()) {
    case CancelledWhile::WaitingInTheQueue:
      gate.hold(Step::Read);
      q.post("before", Priority::Normal, Step::Read);
      gate.until_held();
      ticket = q.post("cancelled");
      break;
    case CancelledWhile::Running:
      gate.hold(Step::Decode);
      ticket = q.post("cancelled");
      gate.until_held();
      break;
    case CancelledWhile::WaitingForTheUserInterfaceThread:
      ticket = q.post("cancelled");
      q.ui.until_posted(1);
      break;
  }
  ticket.cancel();
  gate.release();
  q.post("after");

  q.ui.until_posted(q.posted);
  q.ui.run_posted();
  EXPECT_EQ(q.worked.back(), "after");
  EXPECT_TRUE(std::find(q.worked.begin(), q.worked.end(), "cancelled") != q.worked.end());
  EXPECT_TRUE(std::find(q.done.begin(), q.done.end(), "cancelled") == q.done.end());
  EXPECT_EQ(q.done.back(), "after");
}

INSTANTIATE_TEST_SUITE_P(Whenever, CancelTest,
                         ::testing::Values(CancelledWhile::WaitingInTheQueue,
                                           CancelledWhile::Running,
                                           CancelledWhile::WaitingForTheUserInterfaceThread),
                         [](const auto& row) {
                           switch (row.param) {
                             case CancelledWhile::WaitingInTheQueue:
                               return "WaitingInTheQueue";
                             case CancelledWhile::Running:
                               return "Running";
                             case CancelledWhile::WaitingForTheUserInterfaceThread:
                               return "WaitingForTheUserInterfaceThread";
                           }
                           return "";
                         });

// The result goes to whoever waits for it or to the continuation, never to both.
TEST(DecodeQueue, AResultWaitedForIsTakenFromTheContinuationWhetherOrNotTheWorkerHasFinished) {
  for (const bool finished_first : {false, true}) {
    SCOPED_TRACE(finished_first ? "after the worker finished" : "before the worker finished");
    Queue q;
    StepGate gate(*q.queue);
    gate.hold(Step::Decode);
    Ticket<std::string> ticket = q.post("taken");
    gate.until_held();
    std::optional<std::string> taken;
    if (finished_first) {
      gate.release();
      q.ui.until_posted(1);
      taken = ticket.wait_and_take();
    } else {  // the waiter most likely waits before the job is let go
      std::thread waiter([&] { taken = ticket.wait_and_take(); });
      gate.release();
      waiter.join();
    }
    EXPECT_EQ(taken, "taken");
    q.ui.until_posted(1);
    q.ui.run_posted();
    EXPECT_TRUE(q.done.empty());
    EXPECT_EQ(ticket.wait_and_take(), std::nullopt);  // taken once
  }
}

TEST(DecodeQueue, AResultThatTheContinuationTookIsNotThereToWaitFor) {
  Queue q;
  Ticket<std::string> ticket = q.post("continued");
  q.ui.run_one();
  EXPECT_EQ(q.done, std::vector<std::string>{"continued"});
  EXPECT_EQ(ticket.wait_and_take(), std::nullopt);
}

// At its end the queue finishes the job that runs and drops those that wait: their work never
// runs, their continuations never run, and whoever waits for one is told there is nothing.
TEST(DecodeQueue, GoingFinishesTheRunningJobAndDropsTheWaitingOnes) {
  Queue q;
  std::promise<void> running, go_on;
  DecodeQueue& pipeline = *q.queue;
  pipeline.post<std::string>(
      Priority::Normal,
      [&] {
        running.set_value();
        go_on.get_future().wait();
        q.worked.push_back("running");
        return std::string("running");
      },
      [&](std::string result) { q.done.push_back(std::move(result)); });
  running.get_future().wait();
  Ticket<std::string> first = q.post("waiting first", Priority::First);
  Ticket<std::string> normal = q.post("waiting");

  std::thread going([&] { q.queue.reset(); });  // waits for the running job
  EXPECT_EQ(first.wait_and_take(), std::nullopt);
  EXPECT_EQ(normal.wait_and_take(), std::nullopt);
  go_on.set_value();
  going.join();

  EXPECT_EQ(q.worked, std::vector<std::string>{"running"});
  q.ui.run_posted();
  EXPECT_EQ(q.done, std::vector<std::string>{"running"});
}

// A queue that ends while its worker starts, takes a job or waits, round after round: every one
// ends (a hang is the test's time limit).
TEST(DecodeQueue, EndsWhereverItsWorkerIs) {
  for (int round = 0; round < 1000; ++round) {
    Queue q;
    if (round % 3 > 0) q.post("job");
    if (round % 3 == 2) q.ui.until_posted(1);
  }
}

}  // namespace
}  // namespace cp::testing
