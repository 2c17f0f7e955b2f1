// The declared windows as frames in the page: a title bar over a client area, laid out by the
// page (web/site/page.js); a modal window is a modal dialog of the page that nothing but the
// program closes.

var LibraryPageWindows = {
  cpw_set_document_title: function(title) { document.title = CPW.text(title); },

  cpw_window_create: function(target, has_close) {
    var frame = document.createElement('section');
    frame.className = 'cpw-window';
    var bar = document.createElement('div');
    bar.className = 'cpw-title';
    var title = document.createElement('span');
    bar.append(title);
    if (has_close) {
      var close = document.createElement('button');
      close.type = 'button';
      close.className = 'cpw-close';
      close.setAttribute('aria-label', '关闭');
      close.textContent = '×';
      close.addEventListener('click', function() {
        CPW.report(frame, function() { Module['_cpw_on_window'](target, 0, 0, 0); });
      });
      bar.append(close);
    }
    var client = document.createElement('div');
    client.className = 'cpw-client';
    frame.append(bar, client);
    frame.cpwClient = client;
    frame.cpwTitle = title;
    frame.hidden = true;
    frame.addEventListener('keydown', function(event) {
      if (event.key === 'Enter' && event.target.tagName !== 'BUTTON') {
        CPW.report(frame, function() { Module['_cpw_on_window'](target, 1, 0, 0); });
      } else if (event.key === 'Escape') {
        event.preventDefault();
        CPW.report(frame, function() { Module['_cpw_on_window'](target, 2, 0, 0); });
      }
    });
    // The window's own menu, where no control over the point has one: a right click or a long
    // press.
    function menu(x, y) {
      CPW.report(frame, function() { Module['_cpw_on_window'](target, 3, x, y); });
    }
    var claimed = CPW_Touch.onLongPress(frame, menu);
    frame.addEventListener('contextmenu', function(event) {
      event.preventDefault();
      if (!claimed()) menu(event.clientX, event.clientY);
    });
    // The page shows the window smaller where it is wider than the screen (web/site/page.js):
    // the module makes its controls' touch targets for the size shown, once it is free.
    frame.cpwScaled = function(zoom) {
      setTimeout(function() {
        CPW_Waits.whenFree(function() {
          if (CPW.alive(frame)) Module['_cpw_on_window'](target, 4, Math.round(zoom * 1000), 0);
        });
      }, 0);
    };
    document.getElementById('desk').append(frame);
    return CPW.add(frame);
  },
  cpw_window_title: function(id, title) { CPW.nodes[id].cpwTitle.textContent = CPW.text(title); },
  cpw_window_background: function(id, rgb) {
    CPW.nodes[id].cpwClient.style.backgroundColor = CPW.colour(rgb);
  },
  cpw_window_size: function(id, width, height) {
    var client = CPW.nodes[id].cpwClient.style;
    client.width = width + 'px';
    client.height = height + 'px';
    Module['cpwLayout'] && Module['cpwLayout']();
  },
  cpw_window_show: function(id) {
    var frame = CPW.nodes[id];
    frame.hidden = false;
    CPW_Canvases.windowShown(frame);
    // What the page's benchmarks time (bench/web), as the browser's own performance marks.
    if (!performance.getEntriesByName('cp-first-window').length) performance.mark('cp-first-window');
    if (frame.cpwDialog && !frame.cpwDialog.open) frame.cpwDialog.showModal();
    Module['cpwLayout'] && Module['cpwLayout']();
  },
  cpw_window_hide: function(id) {
    var frame = CPW.nodes[id];
    if (frame.cpwDialog && frame.cpwDialog.open) frame.cpwDialog.close();
    frame.hidden = true;
  },
  cpw_window_modal: function(id) {
    var frame = CPW.nodes[id];
    var dialog = document.createElement('dialog');
    dialog.className = 'cpw-modal';
    dialog.addEventListener('cancel', function(event) { event.preventDefault(); });
    document.body.append(dialog);
    dialog.append(frame);
    frame.cpwDialog = dialog;
  },
  cpw_window_inert: function(id, inert) { CPW.nodes[id].inert = !!inert; },
  cpw_window_focus_next: function(id) {
    var first = CPW.nodes[id].cpwClient.querySelector('button:not([disabled]), input:not([disabled])');
    if (first) first.focus();
  },
  cpw_window_hidden_surface: function() {
    var surface = document.createElement('div');
    surface.cpwClient = surface;
    return CPW.add(surface);
  },
  cpw_viewport_width: function() {
    return document.documentElement.clientWidth || window.innerWidth;
  },
  cpw_viewport_height: function() {
    return document.documentElement.clientHeight || window.innerHeight;
  },
};

autoAddDeps(LibraryPageWindows, '$CPW');
autoAddDeps(LibraryPageWindows, '$CPW_Canvases');
autoAddDeps(LibraryPageWindows, '$CPW_Touch');
autoAddDeps(LibraryPageWindows, '$CPW_Waits');
mergeInto(LibraryManager.library, LibraryPageWindows);
