#pragma once

// The worker's side of the page (web/js/worker_files.js): the File that the worker is reading
// now, as the module calls it.

extern "C" {

// The File's size in bytes, or -1 when there is none.
double cpd_file_size(void);
// Up to `count` bytes of the File from `offset` into `into`: how many came, or -1 when the
// browser could not read them (the file changed or went).
int cpd_file_read(double offset, void* into, int count);

}  // extern "C"
