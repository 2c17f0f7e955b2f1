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
    document.getElementById('loading').hidden = true;
    document.getElementById('failed').hidden = false;
    return;
  }

  // A window wider than the screen is shown whole at the screen's width: never cropped, never
  // scrolled sideways.
  function layout() {
    var room = document.documentElement.clientWidth - 16;
    document.querySelectorAll('.cpw-window').forEach(function (frame) {
      frame.style.zoom = '';
      var width = frame.offsetWidth;
      var zoom = width > room ? room / width : 1;
      if (zoom < 1) frame.style.zoom = String(zoom);
      frame.style.setProperty('--cpw-zoom', String(zoom));
      if (!frame.hidden && frame.cpwScaled) frame.cpwScaled(zoom);
    });
  }
  window.addEventListener('resize', layout);

  window.Module = {
    cpwLayout: function () {
      document.getElementById('loading').hidden = true;
      layout();
      setTimeout(keep, 0);
    },
    onAbort: function () {
      document.getElementById('loading').hidden = true;
      document.getElementById('failed').hidden = false;
    },
  };
  var script = document.createElement('script');
  script.src = 'captcha-prank.js';
  document.head.append(script);
})();
