// Starts the program in the page: keeps the page for offline use, scales windows wider than the
// screen down to its width, and loads the module.
'use strict';

(function () {
  // The site is kept for offline use once the program has shown its first window, so that
  // storing it does not compete with the first visit's own downloads.
  var kept = false;
  function keep() {
    if (kept || !('serviceWorker' in navigator) || location.protocol === 'file:') return;
    kept = true;
    navigator.serviceWorker.register('offline.js').catch(function () {});
  }
  if (typeof WebAssembly !== 'object') {
    var drawn = document.getElementById('first-window');
    if (drawn) drawn.remove();
    document.getElementById('loading').hidden = true;
    document.getElementById('failed').hidden = false;
    return;
  }

  // A window wider than the screen is shown whole at the screen's width: never cropped, never
  // scrolled sideways. Where a finger is the pointer, the module then makes its controls' touch
  // targets for the size shown; a mouse needs none, and the page spends nothing on them.
  var finger = window.matchMedia('(pointer: coarse)');
  function layout() {
    var room = document.documentElement.clientWidth - 16;
    document.querySelectorAll('.cpw-window').forEach(function (frame) {
      frame.style.zoom = '';
      var width = frame.offsetWidth;
      var zoom = width > room ? room / width : 1;
      if (zoom < 1) frame.style.zoom = String(zoom);
      frame.style.setProperty('--cpw-zoom', String(zoom));
      if (!frame.hidden && frame.cpwScaled && finger.matches) frame.cpwScaled(zoom);
    });
  }
  window.addEventListener('resize', layout);
  if (finger.addEventListener) finger.addEventListener('change', layout);

  // The first window as the program draws it, in the page from the start (tools/web/
  // first-window.py), stands in for the live one until the program shows that: what the user
  // presses on it meanwhile is pressed on the live window then, once each, in order.
  var early = document.getElementById('first-window');
  var pressed = [];
  if (early) {
    early.addEventListener('click', function (event) {
      var button = event.target.closest('button');
      if (button) pressed.push(Array.prototype.indexOf.call(early.querySelectorAll('button'), button));
    });
  }
  function handOver(dialog) {
    if (!early) return;
    var focused = Array.prototype.indexOf.call(early.querySelectorAll('button'), document.activeElement);
    early.remove();
    early = null;
    var buttons = dialog.querySelectorAll('.cpw-window button');
    if (focused >= 0 && buttons[focused]) buttons[focused].focus();
    // One press a turn, after the program has begun to wait for the user; a press whose button
    // has gone with an earlier one's window, or that a window of the program's now covers,
    // does nothing.
    (function next() {
      if (!pressed.length) return;
      var button = buttons[pressed.shift()];
      if (button && button.isConnected && button.getClientRects().length && !button.disabled &&
          !button.closest('[inert]')) {
        button.click();
      }
      setTimeout(next, 0);
    })();
  }

  window.Module = {
    cpwLayout: function () {
      document.getElementById('loading').hidden = true;
      var dialog = document.querySelector('dialog.cpw-modal[open]');
      if (early && dialog) setTimeout(handOver, 0, dialog);
      layout();
      setTimeout(keep, 0);
    },
    onAbort: function () {
      if (early) early.remove();
      document.getElementById('loading').hidden = true;
      document.getElementById('failed').hidden = false;
    },
  };
  var script = document.createElement('script');
  script.src = 'captcha-prank.js';
  document.head.append(script);
})();
