// The page's decoding worker: decodes a picture file's bytes with its own instance of the
// decoders and hands back the still picture's block (plain bytes both ways, transferred).
'use strict';

var waiting = [];
var ready = false;

function decode(message) {
  var request = message.data;
  var bytes = new Uint8Array(request.bytes);
  var block = null;
  var input = Module._malloc(bytes.length || 1);
  var size = Module._malloc(4);
  if (input && size) {
    Module.HEAPU8.set(bytes, input);
    var output = Module._cpd_decode(input, bytes.length, request.width, request.height, size);
    if (output) {
      block = Module.HEAPU8.slice(output, output + Module.HEAP32[size >> 2]).buffer;
      Module._free(output);
    }
  }
  if (input) Module._free(input);
  if (size) Module._free(size);
  postMessage({id: request.id, block: block}, block ? [block] : []);
}

self.Module = {
  onRuntimeInitialized: function () {
    ready = true;
    waiting.splice(0).forEach(decode);
  },
};
self.onmessage = function (message) {
  if (ready) decode(message); else waiting.push(message);
};
importScripts('captcha-prank-decoder.js');
