// The decoding worker's side of the page: the browser File that it reads now (Module.cpdFile,
// handed over by web/site/decoder-worker.js), read as a stream; the module's stack is set aside
// while a slice comes. Where the File's stream is a byte stream, every slice is read into one
// buffer that they all reuse, so that reading a large file leaves nothing behind for the
// collector; elsewhere (WebKit) slices come as the stream makes them.

var LibraryWorkerFiles = {
  $CPD_Reading: {
    slice: 4 << 20,
    reader: null,
    bytes: false,  // the reader fills a buffer of ours
    buffer: null,
    left: null,  // what the stream gave beyond what the last read asked for

    start: function() {
      var stream = Module['cpdFile'].stream();
      CPD_Reading.left = null;
      try {
        CPD_Reading.reader = stream.getReader({mode: 'byob'});
        CPD_Reading.bytes = true;
        CPD_Reading.buffer = CPD_Reading.buffer || new ArrayBuffer(CPD_Reading.slice);
      } catch (error) {
        CPD_Reading.reader = stream.getReader();
        CPD_Reading.bytes = false;
      }
    },
    // The next bytes, at most `count` of them; none at the end.
    next: function(count) {
      var left = CPD_Reading.left;
      if (left && left.length) {
        CPD_Reading.left = left.subarray(Math.min(count, left.length));
        return Promise.resolve(left.subarray(0, count));
      }
      if (!CPD_Reading.reader) CPD_Reading.start();
      if (CPD_Reading.bytes) {
        var room = new Uint8Array(CPD_Reading.buffer, 0, Math.min(count, CPD_Reading.slice));
        return CPD_Reading.reader.read(room).then(function(read) {
          if (read.done) return new Uint8Array(0);
          CPD_Reading.buffer = read.value.buffer;
          return read.value;
        });
      }
      return CPD_Reading.reader.read().then(function(read) {
        if (read.done) return new Uint8Array(0);
        CPD_Reading.left = read.value.subarray(Math.min(count, read.value.length));
        return read.value.subarray(0, count);
      });
    },
  },
  cpd_file_size__deps: ['$CPD_Reading'],
  cpd_file_size: function() {
    var file = Module['cpdFile'];
    CPD_Reading.reader = null;  // a File's reading starts from its start
    return file ? file.size : -1;
  },
  cpd_file_read__deps: ['$Asyncify', '$CPD_Reading'],
  cpd_file_read: function(into, count) {
    return Asyncify.handleAsync(function() {
      return CPD_Reading.next(count).then(function(bytes) {
        HEAPU8.set(bytes, into);
        return bytes.length;
      }, function() {
        return -1;
      });
    });
  },
};

mergeInto(LibraryManager.library, LibraryWorkerFiles);
