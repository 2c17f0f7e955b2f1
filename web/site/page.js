// Starts the program in the page: keeps the page for offline use, scales windows wider than the
// screen down to its width, and loads the module.
'use strict';

(function () {
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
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
      if (width > room) frame.style.zoom = String(room / width);
    });
  }
  window.addEventListener('resize', layout);

  window.Module = {
    cpwLayout: function () {
      document.getElementById('loading').hidden = true;
      layout();
    },
    // What is saved can go on to the device's share sheet (straight to a chat), where the
    // device shares files: asked once the download has begun, as sharing needs a tap of its own.
    cpwShare: function (blob, name) {
      if (!navigator.canShare) return;
      var file = new File([blob], name, {type: blob.type});
      if (!navigator.canShare({files: [file]})) return;
      var dialog = document.createElement('dialog');
      dialog.className = 'cpw-dialog';
      var title = document.createElement('div');
      title.className = 'cpw-title';
      title.textContent = '已保存';
      var body = document.createElement('div');
      body.className = 'cpw-body';
      body.textContent = name;
      var buttons = document.createElement('div');
      buttons.className = 'cpw-buttons';
      var share = document.createElement('button');
      share.textContent = '分享…';
      var close = document.createElement('button');
      close.textContent = '关闭';
      buttons.append(share, close);
      dialog.append(title, body, buttons);
      function done() { dialog.close(); dialog.remove(); }
      share.addEventListener('click', function () {
        navigator.share({files: [file], title: name}).catch(function () {}).then(done);
      });
      close.addEventListener('click', done);
      document.body.append(dialog);
      dialog.showModal();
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
