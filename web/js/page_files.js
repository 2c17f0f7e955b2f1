// The files that the user gives the page (chosen, dropped, pasted) and the page's decoding
// worker (web/site/decoder-worker.js), which alone reads them. A file is known to the module by
// a name of the page's own ("/用户文件/7/photo.jpg", see file_label) and stays a browser File,
// unread, until the worker reads it once, under the program's rules, straight into the memory
// where it decodes it and keeps it: nothing of it is copied on the page's thread.

var LibraryPageFiles = {
  $CPW_Files: {
    files: {},  // the page's name of a file -> the File, until the worker has it
    next: 1,
    worker: null,
    failed: false,  // the worker could not start or stopped: nothing more goes there
    jobs: {},       // what the worker is doing -> whom to tell

    add: function(file) {
      var name = '/用户文件/' + (CPW_Files.next++) + '/' + (file.name || '图片').replace(/\//g, '_');
      CPW_Files.files[name] = file;
      return name;
    },
    names: function(files) {
      return CPW.newText(Array.prototype.map.call(files, CPW_Files.add).join('\n'));
    },

    // The worker, started when a picture first needs it.
    start: function() {
      if (CPW_Files.worker || CPW_Files.failed) return CPW_Files.worker;
      try {
        var worker = new Worker('decoder-worker.js');
        worker.onmessage = function(message) {
          CPW_Files.finish(message.data.job, message.data.block);
        };
        worker.onerror = function(event) {
          event.preventDefault();
          CPW_Files.stop();
        };
        CPW_Files.worker = worker;
      } catch (error) {
        CPW_Files.failed = true;
      }
      return CPW_Files.worker;
    },
    stop: function() {
      CPW_Files.failed = true;
      if (CPW_Files.worker) CPW_Files.worker.terminate();
      CPW_Files.worker = null;
      Object.keys(CPW_Files.jobs).forEach(function(job) { CPW_Files.finish(job, null); });
    },
    send: function(target, job, message, transfer) {
      CPW_Files.jobs[job] = target;
      message.job = job;
      var worker = CPW_Files.start();
      if (!worker) {
        Promise.resolve().then(function() { CPW_Files.finish(job, null); });
        return;
      }
      worker.postMessage(message, transfer || []);
    },
    // A job's block into the module's memory for whom it concerns (an empty one when the worker
    // could not say); then whoever is held for it looks again.
    finish: function(job, block) {
      var target = CPW_Files.jobs[job];
      delete CPW_Files.jobs[job];
      if (target === undefined) return;
      var size = block ? block.byteLength : 0;
      var pointer = size ? _malloc(size) : 0;
      if (pointer) HEAPU8.set(new Uint8Array(block), pointer);
      Module['_cpw_on_worker'](target, +job, pointer, pointer ? size : 0);
      if (pointer) _free(pointer);
      performance.mark('cp-worker-done');
      CPW_Waits.release();
    },
  },

  cpw_file_known: function(name) { return CPW.text(name) in CPW_Files.files ? 1 : 0; },

  // The worker reads the file and decodes it for the size it is shown within, and keeps it.
  cpw_worker_load: function(target, job, name, width, height) {
    var key = CPW.text(name);
    var file = CPW_Files.files[key];
    delete CPW_Files.files[key];
    if (!file) {
      CPW_Files.jobs[job] = target;
      return Promise.resolve().then(function() { CPW_Files.finish(job, null); });
    }
    CPW_Files.send(target, job, {op: 'load', file: file, width: width, height: height});
  },
  // The worker renders a picture for a box: one it keeps (held), or the bytes given.
  cpw_worker_render: function(target, job, held, bytes, size, mode, width, height, background,
                              scaling, ratios, count) {
    var copy = held ? null : HEAPU8.slice(bytes, bytes + size);
    var look = {mode: mode, width: width, height: height, background: background >>> 0,
                scaling: scaling, ratios: Array.from(HEAPF64.subarray(ratios >> 3, (ratios >> 3) + count))};
    CPW_Files.send(target, job, {op: 'render', held: held, bytes: copy ? copy.buffer : null, look: look},
                   copy ? [copy.buffer] : []);
  },
  cpw_worker_drop: function(held) {
    if (CPW_Files.worker) CPW_Files.worker.postMessage({op: 'drop', held: held});
  },
  cpw_worker_usable: function() { return CPW_Files.failed ? 0 : 1; },
  cpw_worker_forget: function(target) {
    Object.keys(CPW_Files.jobs).forEach(function(job) {
      if (CPW_Files.jobs[job] === target) delete CPW_Files.jobs[job];
    });
  },

  // The browser's file chooser: the chosen file's name (see above), or 0. Where the browser
  // tells nothing of a chooser dismissed (older Safari sends no cancel), the user coming back to
  // the page answers it: the page regaining focus with nothing chosen, or a touch or a key in
  // the page.
  cpw_open_file: function(title, accept) {
    var types = CPW.text(accept);
    return CPW_Waits.sleep(function(answer) {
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
        window.removeEventListener('focus', returned);
        document.removeEventListener('pointerdown', back, true);
        document.removeEventListener('keydown', back, true);
        answer(pointer);
      }
      function back() {
        if (!input.files.length) settle(0);
      }
      function returned() { setTimeout(back, 1000); }
      input.addEventListener('change', function() {
        performance.mark('cp-file-chosen');
        settle(input.files.length ? CPW.newText(CPW_Files.add(input.files[0])) : 0);
      });
      input.addEventListener('cancel', function() { settle(0); });
      document.body.append(input);
      input.click();
      window.addEventListener('focus', returned);
      document.addEventListener('pointerdown', back, true);
      document.addEventListener('keydown', back, true);
    });
  },

  // Pictures dropped on the element.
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
      CPW.report(node, function() {
        var names = CPW_Files.names(files);
        Module['_cpw_on_drop'](node.cpwTarget, names);
        _free(names);
      });
    });
  },

  // The pictures on the clipboard as the page's files, one name a line, or 0.
  cpw_clipboard_pictures: function() {
    return CPW_Waits.sleep(function(answer) {
      if (!navigator.clipboard || !navigator.clipboard.read) return answer(0);
      navigator.clipboard.read().then(function(items) {
        return Promise.all(items.map(function(item) {
          var type = item.types.find(function(each) { return each.indexOf('image/') === 0; });
          return type && item.getType(type).then(function(blob) {
            return new File([blob], '剪贴板.' + type.slice(6), {type: type});
          });
        }));
      }).then(function(files) {
        files = files.filter(Boolean);
        answer(files.length ? CPW_Files.names(files) : 0);
      }, function() { answer(0); });
    });
  },
};

autoAddDeps(LibraryPageFiles, '$CPW');
autoAddDeps(LibraryPageFiles, '$CPW_Files');
autoAddDeps(LibraryPageFiles, '$CPW_Waits');
mergeInto(LibraryManager.library, LibraryPageFiles);
