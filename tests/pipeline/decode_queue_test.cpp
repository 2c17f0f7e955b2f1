// The decode queue's one worker and its tickets, on a user-interface thread that the test runs:
// the order of the jobs, where their results go, cancelling, waiting and the queue's end; the
// worker as a thread of its own and as turns on the user-interface thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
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
  explicit Queue(Workers workers = kWorkersHere) : ui(workers) {}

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

  // With turns, a job runs whole in a turn: until the test runs the turns, nothing has started.
  bool turns() { return ui.turns() != nullptr; }
  void run_turns() {
    if (turns()) ui.turns()->run_due();
  }
};

class DecodeQueueTest : public ::testing::TestWithParam<Workers> {};
INSTANTIATE_TEST_SUITE_P(Workers, DecodeQueueTest, kEveryWay, workers_name);

TEST_P(DecodeQueueTest, RunsDecodedPicturesFirstAndHandsResultsToTheUserInterfaceThreadInOrder) {
  Queue q(GetParam());
  StepGate gate(*q.queue);
  if (!q.turns()) gate.hold(Step::Read);
  q.post("running", Priority::Normal, Step::Read);
  q.turns() ? q.run_turns() : gate.until_held();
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
  EXPECT_EQ(gate.taken_on(std::this_thread::get_id()), q.turns());
}

// However far the job has come when its ticket is cancelled, the work is done and the
// continuation never runs.
enum class CancelledWhile { WaitingInTheQueue, Running, WaitingForTheUserInterfaceThread };

class CancelTest : public ::testing::TestWithParam<std::tuple<CancelledWhile, Workers>> {};

TEST_P(CancelTest, TheContinuationNeverRuns) {
  Queue q(std::get<Workers>(GetParam()));
  StepGate gate(*q.queue);
  Ticket<std::string> ticket;
  switch (std::get<CancelledWhile>(GetParam())) {
    case CancelledWhile::WaitingInTheQueue:
      if (!q.turns()) gate.hold(Step::Read);
      q.post("before", Priority::Normal, Step::Read);
      if (!q.turns()) gate.until_held();
      ticket = q.post("cancelled");
      break;
    case CancelledWhile::Running:
      if (q.turns()) {  // the job's own turn is the only time it runs
        q.queue->watch_steps([&](Step) { ticket.cancel(); });
        ticket = q.post("cancelled");
        q.run_turns();
      } else {
        gate.hold(Step::Decode);
        ticket = q.post("cancelled");
        gate.until_held();
      }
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

std::string name_of(CancelledWhile when) {
  switch (when) {
    case CancelledWhile::WaitingInTheQueue:
      return "WaitingInTheQueue";
    case CancelledWhile::Running:
      return "Running";
    case CancelledWhile::WaitingForTheUserInterfaceThread:
      return "WaitingForTheUserInterfaceThread";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(
    Whenever, CancelTest,
    ::testing::Combine(::testing::Values(CancelledWhile::WaitingInTheQueue, CancelledWhile::Running,
                                         CancelledWhile::WaitingForTheUserInterfaceThread),
                       kEveryWay),
    [](const auto& row) {
      return name_of(std::get<CancelledWhile>(row.param)) + "_" +
             name_of(std::get<Workers>(row.param));
    });

// The result goes to whoever waits for it or to the continuation, never to both. With turns,
// nobody else would run the job before its turn: whoever waits runs it, once.
TEST_P(DecodeQueueTest,
       AResultWaitedForIsTakenFromTheContinuationWhetherOrNotTheWorkerHasFinished) {
  for (const bool finished_first : {false, true}) {
    SCOPED_TRACE(finished_first ? "after the worker finished" : "before the worker finished");
    Queue q(GetParam());
    StepGate gate(*q.queue);
    if (!q.turns()) gate.hold(Step::Decode);
    Ticket<std::string> ticket = q.post("taken");
    if (!q.turns()) gate.until_held();
    std::optional<std::string> taken;
    if (finished_first) {
      gate.release();
      q.ui.until_posted(1);
      taken = ticket.wait_and_take();
    } else if (q.turns()) {
      taken = ticket.wait_and_take();
      EXPECT_TRUE(gate.taken_on(std::this_thread::get_id()));
      q.run_turns();
    } else {  // the waiter most likely waits before the job is let go
#ifndef __EMSCRIPTEN__
      std::thread waiter([&] { taken = ticket.wait_and_take(); });
      gate.release();
      waiter.join();
#endif
    }
    EXPECT_EQ(taken, "taken");
    q.ui.until_posted(1);
    q.ui.run_posted();
    EXPECT_TRUE(q.done.empty());
    EXPECT_EQ(q.worked, std::vector<std::string>{"taken"});
    EXPECT_EQ(ticket.wait_and_take(), std::nullopt);  // taken once
  }
}

TEST_P(DecodeQueueTest, AResultThatTheContinuationTookIsNotThereToWaitFor) {
  Queue q(GetParam());
  Ticket<std::string> ticket = q.post("continued");
  q.ui.run_one();
  EXPECT_EQ(q.done, std::vector<std::string>{"continued"});
  EXPECT_EQ(ticket.wait_and_take(), std::nullopt);
}

// With turns the queue goes between them: the turns still scheduled find it gone, and no job
// runs, not even for whoever waits for one.
TEST(DecodeQueue, GoingWithTurnsDropsEveryJobAndEndsItsTurns) {
  Queue q(Workers::Turns);
  Ticket<std::string> first = q.post("waiting first", Priority::First);
  Ticket<std::string> normal = q.post("waiting");
  q.queue.reset();
  EXPECT_EQ(first.wait_and_take(), std::nullopt);
  EXPECT_EQ(normal.wait_and_take(), std::nullopt);
  EXPECT_EQ(q.ui.turns()->run_due(), 2u);
  q.ui.run_posted();
  EXPECT_TRUE(q.worked.empty());
  EXPECT_TRUE(q.done.empty());
}

#ifndef __EMSCRIPTEN__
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

#endif

}  // namespace
}  // namespace cp::testing
