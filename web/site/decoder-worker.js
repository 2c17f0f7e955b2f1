// The page's decoding worker: reads the files the user gives the page and decodes and prepares
// pictures with its own instance of the core (captcha-prank-decoder), keeping the files it
// reads. Each message asks for one job and gets one block back (transferred); jobs are done one
// after the other, in the order asked, a file's reading included.
'use strict';

var worker = 0;
var started;
var ready = new Promise(function (resolve) { started = resolve; });
var jobs = ready;

// The block the module made last, as a buffer of its own; null when it made none.
function taken(pointer) {
  var size = Module._cpd_block_size(worker);
  return pointer && size ? Module.HEAPU8.slice(pointer, pointer + size).buffer : null;
}

function render(request) {
  var look = request.look;
  var bytes = request.bytes ? new Uint8Array(request.bytes) : new Uint8Array(0);
  var input = bytes.length ? Module._malloc(bytes.length) : 0;
  var ratios = Module._malloc(8 * look.ratios.length);
  if ((bytes.length && !input) || !ratios) return null;
  Module.HEAPU8.set(bytes, input);
  Module.HEAPF64.set(look.ratios, ratios >> 3);
  var block = taken(Module._cpd_render(worker, request.held, input, bytes.length, look.mode,
                                       look.width, look.height, look.background, look.scaling,
                                       ratios, look.ratios.length));
  Module._free(input);
  Module._free(ratios);
  return block;
}

// The file is read as a stream: the module waits for each slice.
function load(request) {
  Module.cpdFile = request.file;
  return Module.ccall('cpd_load', 'number', ['number', 'number', 'number'],
                      [worker, request.width, request.height], {async: true})
      .then(taken)
      .finally(function () { Module.cpdFile = null; });
}

function handle(request) {
  if (request.op === 'drop') return Module._cpd_drop(worker, request.held);
  return Promise.resolve()
      .then(function () { return request.op === 'load' ? load(request) : render(request); })
      .catch(function () { return null; })  // the page hears that nothing came
      .then(function (block) {
        postMessage({job: request.job, block: block}, block ? [block] : []);
      });
}

self.Module = {
  onRuntimeInitialized: function () {
    worker = Module._cpd_start();
    started();
  },
};
self.onmessage = function (message) {
  jobs = jobs.then(function () { return handle(message.data); });
};
importScripts('captcha-prank-decoder.js');
