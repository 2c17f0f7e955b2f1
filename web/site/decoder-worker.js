// The page's decoding worker: reads the files the user gives the page and decodes and prepares
// pictures with its own instance of the core (captcha-prank-decoder), keeping the files it
// reads. Each message asks for one job and gets one block back (transferred), in the order asked.
'use strict';

var waiting = [];
var worker = 0;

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

function load(request) {
  Module.cpdFile = request.file;
  try {
    return taken(Module._cpd_load(worker, request.width, request.height));
  } finally {
    Module.cpdFile = null;
  }
}

function handle(message) {
  var request = message.data;
  if (request.op === 'drop') return Module._cpd_drop(worker, request.held);
  var block = null;
  try {
    block = request.op === 'load' ? load(request) : render(request);
  } catch (error) {
    block = null;  // the page hears that nothing came
  }
  postMessage({job: request.job, block: block}, block ? [block] : []);
}

self.Module = {
  onRuntimeInitialized: function () {
    worker = Module._cpd_start();
    waiting.splice(0).forEach(handle);
  },
};
self.onmessage = function (message) {
  if (worker) handle(message); else waiting.push(message);
};
importScripts('captcha-prank-decoder.js');
