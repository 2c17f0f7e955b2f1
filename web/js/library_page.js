// The page's side of the front end: DOM elements and canvases for the declared windows and
// controls, the page's own dialogs, timers, and the browser's files, clipboard and downloads.
// The module calls the cpw_* functions; what the user does comes back through the module's
// exported cpw_on_* functions. Elements are known by number; a removed element reports nothing.
//
// Handlers may wait for the user (a modal window, a message box, a file dialog) while the page
// goes on: such a call sets the module's stack aside (Asyncify) and takes it up again once the
// user has answered. Waits nest: an answer is taken up only once every wait begun after it has
// been taken up, so that the stacks set aside unwind in the order they were made.

var LibraryPage = {
  $CPW__deps: ['$Asyncify'],
  $CPW: {
    nodes: {},
    next: 1,
    waits: [],
    paints: {},
    painting: false,
    loops: {},

    add: function(node) {
      var id = CPW.next++;
      CPW.nodes[id] = node;
      node.cpwId = id;
      return id;
    },
    node: function(id) { return CPW.nodes[id]; },
    text: function(pointer) { return UTF8ToString(pointer); },
    newText: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      stringToUTF8(text, pointer, size);
      return pointer;
    },
    colour: function(rgb) {
      return '#' + (0x1000000 + (rgb & 0xFFFFFF)).toString(16).slice(1);
    },

    // Sets the module's stack aside until `start` calls its answer with a number.
    sleep: function(start) {
      return Asyncify.handleSleep(function(wakeUp) {
        var wait = {data: 0, wake: wakeUp, answer: null};
        CPW.waits.push(wait);
        // The stack's record is made once `start` has returned; take note of it then.
        Promise.resolve().then(function() { wait.data = Asyncify.currData; });
        start(function(answer) {
          wait.answer = answer | 0;
          setTimeout(CPW.resume, 0);
        });
      });
    },
    resume: function() {
      while (CPW.waits.length && CPW.waits[CPW.waits.length - 1].answer !== null &&
             Asyncify.state === Asyncify.State.Normal) {
        var wait = CPW.waits.pop();
        Asyncify.currData = wait.data;
        wait.wake(wait.answer);
      }
    },

    // Runs what the module posted; a task runs once.
    later: function(delay, task) {
      setTimeout(function() { Module['_cpw_on_task'](task); }, delay);
    },

    // A modal box in the page: its title, content and buttons; resolves with the button index.
    dialog: function(title, build, buttons, done, icon) {
      var dialog = document.createElement('dialog');
      dialog.className = 'cpw-dialog' + (icon ? ' cpw-' + icon : '');
      var heading = document.createElement('div');
      heading.className = 'cpw-title';
      heading.textContent = title;
      var body = document.createElement('div');
      body.className = 'cpw-body';
      var row = document.createElement('div');
      row.className = 'cpw-buttons';
      dialog.append(heading, body, row);
      var result = build(body) || {};
      var answered = false;
      function answer(index) {
        if (answered) return;
        answered = true;
        dialog.close();
        dialog.remove();
        done(index, result);
      }
      buttons.forEach(function(label, index) {
        var button = document.createElement('button');
        button.textContent = label;
        button.addEventListener('click', function() { answer(index); });
        row.append(button);
      });
      dialog.addEventListener('cancel', function(event) {
        event.preventDefault();
        answer(buttons.length - 1);
      });
      document.body.append(dialog);
      dialog.showModal();
      return dialog;
    },

    // The bytes of a file the user gave the page, into the module's file system where the
    // platform layer reads files: a folder of its own per file keeps its name.
    store: function(file, bytes) {
      var folder = '/用户文件/' + (CPW.next++);
      FS.mkdirTree(folder);
      var path = folder + '/' + (file.name || '图片.png').replace(/\//g, '_');
      FS.writeFile(path, new Uint8Array(bytes));
      return path;
    },
    storeAll: function(files) {
      return Promise.all(Array.prototype.map.call(files, function(file) {
        return file.arrayBuffer().then(function(bytes) { return CPW.store(file, bytes); });
      }));
    },
    // What is saved can go on to the device's share sheet (straight to a chat), where the
    // device shares files: offered once the download has begun, as sharing needs a tap.
    offerShare: function(blob, name) {
      if (!navigator.canShare) return;
      var file = new File([blob], name, {type: blob.type});
      if (!navigator.canShare({files: [file]})) return;
      CPW.dialog('已保存', function(body) { body.textContent = name; }, ['分享…', '关闭'],
                 function(button) {
                   if (button === 0) navigator.share({files: [file], title: name}).catch(function() {});
                 });
    },
    pathList: function(paths) {
      return CPW.newText(paths.join('\n'));
    },
  },

  cpw_set_document_title: function(title) { document.title = CPW.text(title); },

  // Elements. `kind`: 0 a box that draws on a canvas, 1 a button, 2 a text field, 3 a group
  // box; `target` is what the module is told about the element's events.
  cpw_element_create__deps: ['$CPW'],
  cpw_element_create: function(parent, kind, target) {
    var node;
    if (kind === 1) {
      node = document.createElement('button');
      node.type = 'button';
      node.addEventListener('click', function() {
        if (CPW.nodes[node.cpwId]) Module['_cpw_on_click'](target);
      });
    } else if (kind === 2) {
      node = document.createElement('input');
      node.type = 'text';
      node.autocomplete = 'off';
      node.spellcheck = false;
      var report = function() {
        if (!CPW.nodes[node.cpwId]) return;
        var text = CPW.newText(node.value);
        Module['_cpw_on_input'](target, text, node.selectionStart || 0);
        _free(text);
      };
      // A composition shows once it is finished, as a desktop input method hands it over.
      node.addEventListener('input', function(event) { if (!event.isComposing) report(); });
      node.addEventListener('compositionend', report);
    } else if (kind === 3) {
      // A group box: its children are placed from its outer corner, as the desktop places them.
      node = document.createElement('div');
      node.setAttribute('role', 'group');
      node.className = 'cpw-group';
      var legend = document.createElement('span');
      legend.className = 'cpw-legend';
      node.append(legend);
    } else {
      node = document.createElement('div');
      node.append(document.createElement('canvas'));
    }
    node.classList.add('cpw-control');
    CPW.nodes[parent].cpwClient.append(node);
    node.cpwClient = node;
    node.cpwTarget = target;
    return CPW.add(node);
  },
  cpw_element_remove: function(id) {
    var node = CPW.nodes[id];
    if (!node) return;
    delete CPW.nodes[id];
    delete CPW.paints[id];
    if (node.cpwDialog) {
      if (node.cpwDialog.open) node.cpwDialog.close();
      node.cpwDialog.remove();
    }
    node.remove();
  },
  cpw_element_place: function(id, left, top, width, height) {
    var style = CPW.nodes[id].style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },
  cpw_element_show: function(id, shown) { CPW.nodes[id].hidden = !shown; },
  cpw_element_shown: function(id) { return CPW.nodes[id].hidden ? 0 : 1; },
  cpw_element_enable: function(id, enabled) {
    var node = CPW.nodes[id];
    if ('disabled' in node) node.disabled = !enabled;
    node.classList.toggle('cpw-disabled', !enabled);
  },
  cpw_element_focused: function(id) {
    return document.activeElement === CPW.nodes[id] ? 1 : 0;
  },
  cpw_element_text: function(id, text) {
    var node = CPW.nodes[id];
    var value = CPW.text(text);
    if (node.tagName === 'INPUT') {
      if (node.value !== value) node.value = value;
    } else if (node.classList.contains('cpw-group')) {
      node.firstChild.textContent = value;
    } else {
      node.textContent = value;
    }
  },
  // What a caption drawn on a canvas says, for screen readers.
  cpw_element_label: function(id, text) {
    var node = CPW.nodes[id];
    var value = CPW.text(text);
    if (value) {
      node.setAttribute('role', 'img');
      node.setAttribute('aria-label', value);
    } else {
      node.removeAttribute('role');
      node.removeAttribute('aria-label');
    }
  },
  cpw_element_caret: function(id, at) {
    var node = CPW.nodes[id];
    if (document.activeElement === node) node.setSelectionRange(at, at);
  },
  cpw_element_style: function(id, font, decoration, colour, background, align) {
    var style = CPW.nodes[id].style;
    style.font = CPW.text(font);
    style.textDecoration = CPW.text(decoration);
    if (colour >= 0) style.color = CPW.colour(colour);
    if (background >= 0) style.backgroundColor = CPW.colour(background);
    style.textAlign = ['left', 'center', 'right'][align] || 'left';
  },
  cpw_element_read_only: function(id, read_only, password) {
    var node = CPW.nodes[id];
    node.readOnly = !!read_only;
    node.type = password ? 'password' : 'text';
  },
  cpw_element_default: function(id, is_default) {
    CPW.nodes[id].classList.toggle('cpw-default', !!is_default);
  },
  // Pictures dropped on the element, and its context menu (a right click, or a long press on
  // a touch screen, which the browser reports as the same event).
  cpw_element_take_pictures: function(id) {
    var node = CPW.nodes[id];
    node.addEventListener('dragover', function(event) {
      if (event.dataTransfer && Array.prototype.indexOf.call(event.dataTransfer.types, 'Files') >= 0) {
        event.preventDefault();
        event.dataTransfer.dropEffect = 'copy';
      }
    });
    node.addEventListener('drop', function(event) {
      event.preventDefault();
      event.stopPropagation();
      var files = event.dataTransfer ? event.dataTransfer.files : [];
      if (!files.length) return;
      CPW.storeAll(files).then(function(paths) {
        if (!CPW.nodes[node.cpwId]) return;
        var list = CPW.pathList(paths);
        Module['_cpw_on_drop'](node.cpwTarget, list);
        _free(list);
      });
    });
  },
  cpw_element_menu: function(id) {
    var node = CPW.nodes[id];
    node.addEventListener('contextmenu', function(event) {
      event.preventDefault();
      event.stopPropagation();
      if (CPW.nodes[node.cpwId]) Module['_cpw_on_menu'](node.cpwTarget, event.clientX, event.clientY);
    });
  },

  // Canvases: sized in device pixels for the ratio, drawn from the module's pixels and texts.
  cpw_canvas_new: function(width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.cpwClient = canvas;
    return CPW.add(canvas);
  },
  cpw_canvas_of: function(id) {
    var node = CPW.nodes[id];
    return node.tagName === 'CANVAS' ? id : (node.firstChild.cpwId || CPW.add(node.firstChild));
  },
  cpw_canvas_size: function(id, width, height, ratio) {
    var canvas = CPW.nodes[id];
    var w = Math.round(width * ratio), h = Math.round(height * ratio);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    canvas.getContext('2d').setTransform(ratio, 0, 0, ratio, 0, 0);
  },
  cpw_canvas_clear: function(id) {
    var canvas = CPW.nodes[id];
    var context = canvas.getContext('2d');
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.restore();
  },
  cpw_canvas_fill: function(id, x, y, width, height, rgb) {
    var context = CPW.nodes[id].getContext('2d');
    context.fillStyle = CPW.colour(rgb);
    context.fillRect(x, y, width, height);
  },
  // Pixels in screen order (B, G, R, x) drawn with their top left at (x, y) device pixels from
  // the canvas's origin, 1:1, or stretched onto the rectangle in units when `exact` is 0.
  cpw_canvas_pixels: function(id, pointer, width, height, x, y, w, h, exact) {
    if (!width || !height) return;
    var source = HEAPU8.subarray(pointer, pointer + width * height * 4);
    var image = new ImageData(width, height);
    var rgba = image.data;
    for (var i = 0; i < rgba.length; i += 4) {
      rgba[i] = source[i + 2];
      rgba[i + 1] = source[i + 1];
      rgba[i + 2] = source[i];
      rgba[i + 3] = 255;
    }
    var scratch = document.createElement('canvas');
    scratch.width = width;
    scratch.height = height;
    scratch.getContext('2d').putImageData(image, 0, 0);
    var context = CPW.nodes[id].getContext('2d');
    if (!exact) return context.drawImage(scratch, x, y, w, h);
    var matrix = context.getTransform();
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.drawImage(scratch, Math.round(x * matrix.a + matrix.e), Math.round(y * matrix.d + matrix.f));
    context.restore();
  },
  // A caption in the CSS font, clipped to nothing: `align` 0 left, 1 centre, 2 right;
  // `valign` 0 top, 1 centre, 2 bottom; wrapped at the width when `wrap`. A bold font comes with
  // its `plain` one, at the normal weight. `lines` 1 underlines it, 2 strikes it out: each line
  // of text gets a line as long as its advance, `thickness` thick, the underline's middle
  // `underline` under the baseline and the strike-out's a third of the ascent above it, as the
  // desktop draws them with the face's own metrics.
  cpw_canvas_text: function(id, text, font, plain, rgb, x, y, width, height, align, valign, wrap,
                            lines, thickness, underline) {
    var context = CPW.nodes[id].getContext('2d');
    var value = CPW.text(text);
    var bold = CPW.text(font), normal = CPW.text(plain);
    context.save();
    context.font = bold;
    context.fillStyle = CPW.colour(rgb);
    context.textBaseline = 'alphabetic';
    var metrics = context.measureText('国Mg');
    // Whole pixels, as the desktop's face metrics are.
    var ascent = Math.ceil(metrics.fontBoundingBoxAscent || metrics.actualBoundingBoxAscent);
    var descent = Math.ceil(metrics.fontBoundingBoxDescent || metrics.actualBoundingBoxDescent);
    var matrix = context.getTransform();
    var snapX = function(at) { return Math.round(at * matrix.a) / matrix.a; };
    var snapY = function(at) { return Math.round(at * matrix.d) / matrix.d; };
    var rows = Math.max(1, Math.round(thickness * matrix.d));
    // Whole rows of device pixels round the line's middle, from the text's start to its end, as
    // the desktop's aliased pen fills them.
    var rule = function(left, length, middle) {
      var from = Math.floor(left * matrix.a + matrix.e);
      var to = Math.floor((left + length) * matrix.a + matrix.e);
      var first = Math.floor(middle * matrix.d + matrix.f) - Math.floor((rows - 1) / 2);
      context.save();
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.fillRect(from, first, to - from, rows);
      context.restore();
    };
    // The underline stays half a pixel within the descent, unless the face puts it lower still.
    var under = underline - 0.5 <= descent ? Math.min(underline, descent - 0.5) : underline;
    var parts = [value];
    if (wrap) {
      parts = [];
      var part = '';
      Array.from(value).forEach(function(character) {
        if (character === '\n' || (part && context.measureText(part + character).width > width)) {
          parts.push(part);
          part = character === '\n' ? '' : character;
        } else {
          part += character;
        }
      });
      parts.push(part);
    }
    var lineHeight = ascent + descent;
    // The browser draws some faces from their bitmaps at small sizes (AR PL UMing from 11 to 16
    // pixels) and emboldens no bitmap, where the desktop emboldens the outlines: a bold that
    // comes out no heavier than the normal weight is drawn again a device pixel to the right, as
    // a bitmap is emboldened.
    var drawing = function(cssFont) {
      var scratch = document.createElement('canvas');
      scratch.width = Math.ceil((context.measureText(value).width + 2 * lineHeight) * matrix.a);
      scratch.height = Math.ceil(2 * lineHeight * matrix.d);
      var scratchContext = scratch.getContext('2d');
      scratchContext.setTransform(matrix.a, 0, 0, matrix.d, 0, 0);
      scratchContext.font = cssFont;
      scratchContext.fillText(value, lineHeight, lineHeight + ascent / 2);
      return scratchContext.getImageData(0, 0, scratch.width, scratch.height).data.join();
    };
    var overstrike = normal && value && drawing(bold) === drawing(normal) ? 1 / matrix.a : 0;
    // A centred line's offset is rounded to a device pixel, a half upwards, as the desktop's is.
    var top = wrap || valign === 0 ? y
            : valign === 2 ? y + height - lineHeight
            : y - snapY((lineHeight - height) / 2);
    parts.forEach(function(part, index) {
      var advance = context.measureText(part).width;
      var left = snapX(align === 1 ? x + (width - advance) / 2 : align === 2 ? x + width - advance : x);
      var baseline = snapY(top + index * lineHeight + ascent);
      context.fillText(part, left, baseline);
      if (overstrike) context.fillText(part, left + overstrike, baseline);
      if (lines & 1) rule(left, advance, baseline + under);
      if (lines & 2) rule(left, advance, baseline - ascent / 3);
    });
    context.restore();
  },
  cpw_canvas_draw_canvas: function(id, source, x, y) {
    var context = CPW.nodes[id].getContext('2d');
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.drawImage(CPW.nodes[source], x, y);
    context.restore();
  },
  // The canvas's pixels as R, G, B, A rows into the module's memory.
  cpw_canvas_read: function(id, pointer) {
    var canvas = CPW.nodes[id];
    var data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    HEAPU8.set(data, pointer);
  },
  // Asks for the element to be painted before the next frame, once however often asked.
  cpw_request_paint: function(id, target) {
    if (!CPW.painting) {
      CPW.painting = true;
      requestAnimationFrame(function() {
        var due = CPW.paints;
        CPW.paints = {};
        CPW.painting = false;
        Object.keys(due).forEach(function(each) {
          if (CPW.nodes[each]) Module['_cpw_on_paint'](due[each], window.devicePixelRatio || 1);
        });
      });
    }
    CPW.paints[id] = target;
  },
  cpw_device_ratio: function() { return window.devicePixelRatio || 1; },

  // Windows: a frame with a title bar over a client area; a modal window is a dialog.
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
        if (CPW.nodes[frame.cpwId]) Module['_cpw_on_window'](target, 0, 0, 0);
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
      if (!CPW.nodes[frame.cpwId]) return;
      if (event.key === 'Enter' && event.target.tagName !== 'BUTTON') {
        Module['_cpw_on_window'](target, 1, 0, 0);
      } else if (event.key === 'Escape') {
        event.preventDefault();
        Module['_cpw_on_window'](target, 2, 0, 0);
      }
    });
    // The window's own menu, where no control over the point has one.
    frame.addEventListener('contextmenu', function(event) {
      event.preventDefault();
      if (CPW.nodes[frame.cpwId]) Module['_cpw_on_window'](target, 3, event.clientX, event.clientY);
    });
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
  // A modal window: a dialog of the page that nothing but the program closes.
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

  // The event loops: a wait that the module ends itself.
  cpw_loop_begin: function() {
    var token = CPW.next++;
    CPW.loops[token] = null;
    return token;
  },
  cpw_loop_run__deps: ['$CPW'],
  cpw_loop_run: function(token) {
    return CPW.sleep(function(answer) {
      if (CPW.loops[token] === 'quit') return answer(0);
      CPW.loops[token] = answer;
    });
  },
  cpw_loop_quit: function(token) {
    var answer = CPW.loops[token];
    CPW.loops[token] = 'quit';
    if (typeof answer === 'function') answer(0);
  },
  cpw_later: function(delay, task) { CPW.later(delay, task); },
  cpw_set_busy: function(busy) {
    document.documentElement.classList.toggle('cpw-busy', !!busy);
    performance.mark(busy ? 'cp-busy' : 'cp-idle');
  },
  cpw_program_ended: function(code) {
    var ended = document.getElementById('ended');
    if (ended) ended.hidden = false;
  },

  // A popup menu at the point; the chosen entry's index, or -1. Entries come as lines, a
  // disabled one starting with a tab.
  cpw_menu: function(entries, x, y) {
    var lines = CPW.text(entries).split('\n');
    return CPW.sleep(function(answer) {
      var menu = document.createElement('dialog');
      menu.className = 'cpw-menu';
      var list = document.createElement('div');
      list.setAttribute('role', 'menu');
      lines.forEach(function(line, index) {
        var item = document.createElement('button');
        item.type = 'button';
        item.setAttribute('role', 'menuitem');
        item.disabled = line.charAt(0) === '\t';
        item.textContent = line.replace(/^\t/, '');
        item.addEventListener('click', function() { finish(index); });
        list.append(item);
      });
      menu.append(list);
      var done = false;
      function finish(index) {
        if (done) return;
        done = true;
        menu.close();
        menu.remove();
        answer(index);
      }
      menu.addEventListener('cancel', function(event) { event.preventDefault(); finish(-1); });
      menu.addEventListener('click', function(event) { if (event.target === menu) finish(-1); });
      document.body.append(menu);
      menu.showModal();
      var box = list.getBoundingClientRect();
      menu.style.left = Math.max(0, Math.min(x, window.innerWidth - box.width - 4)) + 'px';
      menu.style.top = Math.max(0, Math.min(y, window.innerHeight - box.height - 4)) + 'px';
    });
  },

  // The platform layer's dialogs.
  cpw_message_box: function(title, text, icon) {
    var heading = CPW.text(title), message = CPW.text(text);
    return CPW.sleep(function(answer) {
      CPW.dialog(heading, function(body) {
        body.textContent = message;
        body.setAttribute('role', 'alert');
      }, ['确定'], function() { answer(0); }, icon ? 'error' : 'information');
    });
  },
  // The browser's file chooser: the chosen file's path in the module's file system, or 0.
  cpw_open_file: function(title, accept) {
    var types = CPW.text(accept);
    return CPW.sleep(function(answer) {
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = types;
      input.id = 'cpw-file-input';
      input.hidden = true;
      var settled = false;
      function settle(pointer) {
        if (settled) return;
        settled = true;
        input.remove();
        answer(pointer);
      }
      input.addEventListener('change', function() {
        performance.mark('cp-file-chosen');
        if (!input.files.length) return settle(0);
        CPW.storeAll([input.files[0]]).then(function(paths) { settle(CPW.newText(paths[0])); },
                                            function() { settle(0); });
      });
      input.addEventListener('cancel', function() { settle(0); });
      document.body.append(input);
      input.click();
    });
  },
  // The page's own save dialog: title, the filters (lines "description\tpattern"), the name.
  // The name typed (with its extension as the module gives it), or 0 when cancelled.
  cpw_save_dialog: function(title, filters, index, name) {
    var heading = CPW.text(title) || '另存为';
    var choices = CPW.text(filters).split('\n').filter(Boolean);
    var initial = CPW.text(name);
    return CPW.sleep(function(answer) {
      CPW.dialog(heading, function(body) {
        var label = document.createElement('label');
        label.textContent = '文件名: ';
        var field = document.createElement('input');
        field.type = 'text';
        field.name = 'file-name';
        field.value = initial;
        label.append(field);
        var typeLabel = document.createElement('label');
        typeLabel.textContent = '保存类型: ';
        var select = document.createElement('select');
        choices.forEach(function(choice, i) {
          var option = document.createElement('option');
          option.textContent = choice.split('\t')[0];
          option.selected = i === index;
          select.append(option);
        });
        typeLabel.append(select);
        body.append(label, typeLabel);
        setTimeout(function() { field.focus(); field.select(); }, 0);
        field.addEventListener('keydown', function(event) {
          if (event.key === 'Enter') body.parentNode.querySelector('.cpw-buttons button').click();
        });
        return {field: field};
      }, ['保存', '取消'], function(button, result) {
        var typed = result.field.value.trim();
        performance.mark('cp-save-confirmed');
        answer(button === 0 && typed ? CPW.newText(typed) : 0);
      });
    });
  },
  // Hands the bytes to the browser as a download under the name.
  cpw_download: function(name, pointer, size, type) {
    performance.mark('cp-file-made');
    var blob = new Blob([HEAPU8.slice(pointer, pointer + size)], {type: CPW.text(type)});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = CPW.text(name);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    CPW.offerShare(blob, link.download);
  },
  cpw_open_address: function(address) {
    window.open(CPW.text(address), '_blank', 'noopener');
  },
  cpw_clipboard_text: function(text) {
    var value = CPW.text(text);
    return CPW.sleep(function(answer) {
      if (!navigator.clipboard) return answer(0);
      navigator.clipboard.writeText(value).then(function() { answer(1); }, function() { answer(0); });
    });
  },
  cpw_clipboard_png: function(pointer, size) {
    var blob = new Blob([HEAPU8.slice(pointer, pointer + size)], {type: 'image/png'});
    return CPW.sleep(function(answer) {
      if (!navigator.clipboard || typeof ClipboardItem === 'undefined') return answer(0);
      navigator.clipboard.write([new ClipboardItem({'image/png': blob})])
          .then(function() { answer(1); }, function() { answer(0); });
    });
  },
  // The pictures on the clipboard as files in the module's file system, one path a line, or 0.
  cpw_clipboard_pictures: function() {
    return CPW.sleep(function(answer) {
      if (!navigator.clipboard || !navigator.clipboard.read) return answer(0);
      navigator.clipboard.read().then(function(items) {
        var reads = [];
        items.forEach(function(item) {
          var type = item.types.find(function(each) { return each.indexOf('image/') === 0; });
          if (type) {
            reads.push(item.getType(type).then(function(blob) {
              return blob.arrayBuffer().then(function(bytes) {
                return CPW.store({name: '剪贴板.' + type.slice(6)}, bytes);
              });
            }));
          }
        });
        return Promise.all(reads);
      }).then(function(paths) { answer(paths.length ? CPW.pathList(paths) : 0); },
              function() { answer(0); });
    });
  },
  // A picture file's bytes decoded in the page's decoding worker: its block, malloc'd after its
  // length (4 bytes), or 0 where there is no worker or it could not say.
  cpw_decode: function(bytes, length, width, height) {
    var copy = HEAPU8.slice(bytes, bytes + length);
    return CPW.sleep(function(answer) {
      try {
        if (!CPW.decoder) {
          CPW.decoder = new Worker('decoder-worker.js');
          CPW.decodes = {};
          CPW.decoder.onmessage = function(message) {
            var done = CPW.decodes[message.data.id];
            delete CPW.decodes[message.data.id];
            if (done) done(message.data.block);
          };
          CPW.decoder.onerror = function() {
            var decodes = CPW.decodes;
            CPW.decodes = {};
            Object.keys(decodes).forEach(function(id) { decodes[id](null); });
          };
        }
        var id = CPW.next++;
        CPW.decodes[id] = function(block) {
          if (!block) return answer(0);
          var pointer = _malloc(block.byteLength + 4);
          if (!pointer) return answer(0);
          HEAP32[pointer >> 2] = block.byteLength;
          HEAPU8.set(new Uint8Array(block), pointer + 4);
          answer(pointer);
        };
        CPW.decoder.postMessage({id: id, bytes: copy.buffer, width: width, height: height}, [copy.buffer]);
      } catch (error) {
        answer(0);
      }
    });
  },
  cpw_viewport_width: function() { return document.documentElement.clientWidth || window.innerWidth; },
  cpw_viewport_height: function() { return document.documentElement.clientHeight || window.innerHeight; },
};

autoAddDeps(LibraryPage, '$CPW');
mergeInto(LibraryManager.library, LibraryPage);
