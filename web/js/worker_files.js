// The decoding worker's side of the page: the browser File that it reads now (Module.cpdFile,
// handed over by web/site/decoder-worker.js), in slices, synchronously, as a worker may.

var LibraryWorkerFiles = {
  cpd_file_size: function() {
    var file = Module['cpdFile'];
    return file ? file.size : -1;
  },
  cpd_file_read: function(offset, into, count) {
    var file = Module['cpdFile'];
    if (!file) return -1;
    try {
      var slice = new FileReaderSync().readAsArrayBuffer(file.slice(offset, offset + count));
      HEAPU8.set(new Uint8Array(slice), into);
      return slice.byteLength;
    } catch (error) {
      return -1;
    }
  },
};

mergeInto(LibraryManager.library, LibraryWorkerFiles);
