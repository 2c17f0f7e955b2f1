#pragma once

// The page's side of the front end (web/js/library_page.js), as the module calls it. Elements
// are known by number. The functions marked "waits" set the module's stack aside until the user
// has answered; the page goes on meanwhile.

extern "C" {

void cpw_set_document_title(const char* title);

// kind: 0 a box drawn on a canvas, 1 a button, 2 a text field, 3 a group box. `target` comes
// back with the element's events.
int cpw_element_create(int parent, int kind, void* target);
void cpw_element_remove(int id);
void cpw_element_place(int id, int left, int top, int width, int height);
void cpw_element_show(int id, int shown);
int cpw_element_shown(int id);
void cpw_element_enable(int id, int enabled);
int cpw_element_focused(int id);
void cpw_element_text(int id, const char* text);
void cpw_element_caret(int id, int at);
void cpw_element_label(int id, const char* text);
// decoration: a CSS text-decoration line ("none", "underline", "line-through" or both); colour
// and background: 0xRRGGBB, or -1 to leave; align 0 left, 1 centre, 2 right.
void cpw_element_style(int id, const char* css_font, const char* decoration, int colour,
                       int background, int align);
void cpw_element_read_only(int id, int read_only, int password);
void cpw_element_default(int id, int is_default);
void cpw_element_take_pictures(int id);
void cpw_element_menu(int id);
// How far the element's touch target reaches past its box on each side (where the pointer is
// coarse), in its own units.
void cpw_element_reach(int id, int left, int top, int right, int bottom);
void cpw_finger_size(int pixels);  // what the page's close buttons, dialogs and menus are drawn at

int cpw_canvas_new(int width, int height);
int cpw_canvas_of(int element);
void cpw_canvas_size(int id, int width, int height, double ratio);
void cpw_canvas_clear(int id);
void cpw_canvas_fill(int id, int x, int y, int width, int height, int rgb);
void cpw_canvas_pixels(int id, const void* bgrx, int width, int height, int x, int y, int w, int h,
                       int exact);
// A caption within the rectangle: align 0 left, 1 centre, 2 right; valign 0 top, 1 centre,
// 2 bottom; wrapped at the width when `wrap`. plain_font: for a bold font, the font at the
// normal weight (a bold that the browser draws no heavier is drawn twice, a pixel apart), else
// empty. lines: 1 an underline, 2 a strike-out, 3 both, `thickness` thick, the underline's
// middle `underline` under the baseline (estimated_lines in core/model/font_look.h).
void cpw_canvas_text(int id, const char* text, const char* css_font, const char* plain_font,
                     int rgb, int x, int y, int width, int height, int align, int valign, int wrap,
                     int lines, double thickness, double underline);
void cpw_canvas_draw_canvas(int id, int source, int x, int y);
void cpw_canvas_read(int id, void* rgba);
void cpw_request_paint(int id, void* target);
double cpw_device_ratio(void);

int cpw_window_create(void* target, int has_close);
void cpw_window_title(int id, const char* title);
void cpw_window_background(int id, int rgb);
void cpw_window_size(int id, int width, int height);
void cpw_window_show(int id);
void cpw_window_hide(int id);
void cpw_window_inert(int id, int inert);
void cpw_window_modal(int id);
void cpw_window_focus_next(int id);
int cpw_window_hidden_surface(void);

int cpw_loop_begin(void);
int cpw_loop_run(int token);  // waits
void cpw_loop_quit(int token);
// Waits until something comes back from the decoding worker, nothing else reaching the module
// meanwhile.
void cpw_hold(void);
void cpw_later(int delay_ms, void* task);
void cpw_set_busy(int busy);
void cpw_program_ended(int code);
int cpw_menu(const char* entries, int x, int y);  // waits

void cpw_message_box(const char* title, const char* text, int icon);  // waits
char* cpw_open_file(const char* title, const char* accept);           // waits; malloc'd or null
char* cpw_save_dialog(const char* title, const char* filters, int index,
                      const char* name);  // waits; malloc'd or null
// offer: the saved file goes on to the device's share sheet too, where it shares files.
void cpw_download(const char* name, const void* bytes, int size, const char* type, int offer);
int cpw_touch_screen(void);  // whether the pointer is coarse (a finger)
// The picture saved, shown whole with a share and a close button; texts: the title, a hint and
// the buttons' captions, a line each.
void cpw_show_saved(const char* name, const void* bytes, int size, const char* type,
                    const char* texts);
void cpw_open_address(const char* address);
int cpw_clipboard_text(const char* text);            // waits
int cpw_clipboard_png(const void* bytes, int size);  // waits
char* cpw_clipboard_pictures(void);                  // waits; malloc'd lines or null
// The page's decoding worker (web/site/decoder-worker.js). Each job's block comes back to
// `target`'s answered() (web/blocks: a LoadedBlock, a BoxRendering), empty when the worker could
// not say.
int cpw_file_known(const char* name);  // a file the user gave the page, by the page's name
void cpw_worker_load(void* target, int job, const char* name, int shown_width, int shown_height);
// A picture the worker keeps (held), or else the bytes given, rendered for the look: its display
// mode, client size, background (0xRRGGBB), scaling and ratios.
void cpw_worker_render(void* target, int job, int held, const void* bytes, int size, int mode,
                       int width, int height, unsigned background, int scaling,
                       const double* ratios, int count);
void cpw_worker_drop(int held);
void cpw_worker_forget(void* target);  // its jobs' blocks go nowhere
int cpw_worker_usable(void);
int cpw_viewport_width(void);
int cpw_viewport_height(void);

}  // extern "C"
