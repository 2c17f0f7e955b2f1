// The page's waits. A call of the program's that waits for the user (a modal window, a message
// box, the file chooser, the save dialog, a menu) sets the module's stack aside (Asyncify) while
// the page goes on, and takes it up again once answered. As a desktop's modal loop ends, an
// answer is taken up before anything else reaches the program: until then the user's input to
// the program's windows is dropped, and its timers and paints wait. Waits nest; a wait set
// aside later is taken up first (the stacks set aside share the module's C stack), so an answer
// to an older one is kept until the newer ones are taken up.
//
// A hold is a wait for a result that comes back from elsewhere (the decoding worker), as a
// desktop's user-interface thread waits for its worker: nothing but those results reaches the
// module meanwhile.

var LibraryPageWaits = {
  $CPW_Waits__deps: ['$Asyncify'],
  $CPW_Waits: {
    waits: [],  // the stacks set aside, oldest first
    holds: [],  // the answers of the holds that wait
    later: [],  // what came while the module had to take an answer up first
    loops: {},
    nextLoop: 1,

    // Sets the module's stack aside until `start` calls its answer with a number; an answer
    // given before `start` returns sets nothing aside.
    sleep: function(start, hold) {
      return Asyncify.handleSleep(function(wakeUp) {
        var wait = {data: 0, wake: wakeUp, answer: null, hold: !!hold, asleep: false};
        start(function(answer) {
          if (wait.answer !== null) return;
          wait.answer = answer | 0;
          if (!wait.asleep) return wakeUp(wait.answer);
          setTimeout(CPW_Waits.resume, 0);
        });
        if (wait.answer !== null) return;
        wait.asleep = true;
        CPW_Waits.waits.push(wait);
        // The stack's record is made once `start` has returned: take note of it then.
        Promise.resolve().then(function() { wait.data = Asyncify.currData; });
      });
    },
    resume: function() {
      var waits = CPW_Waits.waits;
      while (waits.length && waits[waits.length - 1].answer !== null &&
             Asyncify.state === Asyncify.State.Normal) {
        var wait = waits.pop();
        Asyncify.currData = wait.data;
        wait.wake(wait.answer);
      }
      CPW_Waits.flush();
    },
    // Whether the module must take an answer up (or is held) before anything else reaches it.
    quiet: function() {
      var top = CPW_Waits.waits[CPW_Waits.waits.length - 1];
      return !!top && (top.hold || top.answer !== null);
    },
    // Runs the task now, or once the module has taken up the answer that it must take first.
    whenFree: function(task) {
      if (CPW_Waits.quiet()) CPW_Waits.later.push(task); else task();
    },
    flush: function() {
      CPW_Waits.later.splice(0).forEach(CPW_Waits.whenFree);
    },
    // The user's input to the program's windows: dropped while the module must take an answer
    // up; whether it went in.
    input: function(deliver) {
      if (CPW_Waits.quiet()) return false;
      deliver();
      return true;
    },
    // What came back from elsewhere: held callers look again.
    release: function() {
      CPW_Waits.holds.splice(0).forEach(function(answer) { answer(0); });
    },
  },

  // The event loops: a wait that the module ends itself.
  cpw_loop_begin: function() {
    var token = CPW_Waits.nextLoop++;
    CPW_Waits.loops[token] = null;
    return token;
  },
  cpw_loop_run: function(token) {
    return CPW_Waits.sleep(function(answer) {
      if (CPW_Waits.loops[token] === 'quit') return answer(0);
      CPW_Waits.loops[token] = answer;
    });
  },
  cpw_loop_quit: function(token) {
    var answer = CPW_Waits.loops[token];
    CPW_Waits.loops[token] = 'quit';
    if (typeof answer === 'function') answer(0);
  },
  // Holds the module until something comes back from elsewhere.
  cpw_hold: function() {
    return CPW_Waits.sleep(function(answer) { CPW_Waits.holds.push(answer); }, true);
  },
  // Runs what the module posted, once, after the delay.
  cpw_later: function(delay, task) {
    setTimeout(function() {
      CPW_Waits.whenFree(function() { Module['_cpw_on_task'](task); });
    }, delay);
  },
  cpw_set_busy: function(busy) {
    document.documentElement.classList.toggle('cpw-busy', !!busy);
    performance.mark(busy ? 'cp-busy' : 'cp-idle');
  },
  cpw_program_ended: function(code) {
    var ended = document.getElementById('ended');
    if (ended) ended.hidden = false;
  },
};

autoAddDeps(LibraryPageWaits, '$CPW_Waits');
mergeInto(LibraryManager.library, LibraryPageWaits);
