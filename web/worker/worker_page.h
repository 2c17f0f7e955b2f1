#pragma once

// The worker's side of the page (web/js/worker_files.js): the File that the worker is reading
// now, as the module calls it. A read sets the module's stack aside until its bytes are there.

extern "C" {

// The File's size in bytes, or -1 when there is none; its reading starts again from its start.
double cpd_file_size(void);
// Up to `count` of the File's next bytes into `into`: how many came (0 at its end), or -1 when
// the browser could not read them (the file changed or went).
int cpd_file_read(void* into, int count);

}  // extern "C"
