// Pictures in and out beyond the dialogs: dropped, pasted, restored, copied, saved as PNG and GIF.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <variant>

#include "core/decode/decode.h"
#include "core/export/timeline.h"
#include "core/model/properties.h"
#include "core/picture/bmp_encoder.h"
#include "core/picture/png_encoder.h"
#include "qt/preview/picture_box.h"
#include "tests/app/context_menu.h"
#include "tests/app/events.h"
#include "tests/app/pipeline_watch.h"
#include "tests/app/started_program.h"
#include "tests/common/blinking_gif.h"
#include "tests/writers/gif_builder.h"

namespace cp::testing {
namespace {

namespace preview = preview_window;
namespace panel = control_panel;

// A 20 × 20 picture of one colour: 400 opaque RGBA pixels, encoded as a 24-bit BMP so tests can
// tell slots apart by the colour they show.
std::vector<std::uint8_t> one_colour_bmp(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  decode::Picture picture{.width = 20, .height = 20};
  for (int i = 0; i < 400; ++i) picture.rgba.insert(picture.rgba.end(), {red, green, blue, 255});
  return encode_bmp24(picture);
}

// Writes real bytes to disk so a drag carries a path that exists. The program itself reads through
// the scripted platform, which offer fills.
void write_file(const QString& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path.toStdString(), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Samples the middle of a slot, at 33,33. Pending decoding is finished first so the grab shows the
// latest picture and not the one before it.
QColor shown(ProgramUnderTest& run, ElementNumber slot) {
  auto* box = static_cast<PictureBox*>(run.widget(preview::kWindow, slot));
  box->finish_decoding();
  return box->grab().toImage().pixelColor(33, 33);
}

std::string picture_of(ProgramUnderTest& run, ElementNumber slot) {
  return as_text(run.program.read_property(preview::kWindow, slot, prop::picture_box::kPicture));
}

// Sends a drag over the widget and, when it is accepted, the drop; whether it was accepted.
bool drag_and_drop(QWidget* target, QMimeData* data) {
  // The drop is sent only once the enter event is accepted, as in a real drag. The result is the
  // drop's acceptance, or false when the enter was refused.
  const QPoint centre = target->rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(centre), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// Picture data as a browser drags it: a PNG of one pixel of the colour.
void put_one_pixel_png(QMimeData& data, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // One opaque pixel, put under the image/png type, which is how picture data without a file
  // arrives in a drag.
  const auto bytes =
      encode_png_rgb(decode::Picture{.width = 1, .height = 1, .rgba = {red, green, blue, 255}});
  data.setData("image/png", QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<qsizetype>(bytes.size())));
}

// Starts the program and clears the support window's boxes, so any box afterwards comes from the
// test. The temporary folder holds the real files used in drags.
struct Started {
  ProgramUnderTest run;
  QTemporaryDir folder;
  Started() {
    run.start_past_support();
    run.platform.boxes.clear();
  }
  QString file(const char* name, const std::vector<std::uint8_t>& bytes) {
    write_file(folder.filePath(name), bytes);
    return folder.filePath(name);
  }
  // The files the scripted platform reads are the real ones.
  void offer(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    // Copies the file's bytes into the platform's map under the same path, so the program's read
    // of a dropped path finds them.
    run.platform.files[path.toStdString()] = {{std::istreambuf_iterator<char>(in), {}}, {}};
  }
};

TEST(DragAndDrop, AFileDroppedOnASlotGoesThroughTheChangePicturePath) {
  Started s;
  const QString red = s.file("red.bmp", one_colour_bmp(255, 0, 0));
  s.offer(red);
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(red)});
  // Dropped on the slot itself. The expected red and the empty box list show the file went through
  // the same loading as a chosen one.
  EXPECT_TRUE(drag_and_drop(s.run.widget(preview::kWindow, preview::图片框4), data));
  s.run.finish_decoding();
  EXPECT_EQ(shown(s.run, preview::图片框4), QColor(255, 0, 0));
  EXPECT_TRUE(s.run.platform.boxes.empty());
  delete data;
}

TEST(DragAndDrop, SeveralFilesFillTheSlotAndTheFollowingOnesInButtonOrder) {
  Started s;
  const QString red = s.file("red.bmp", one_colour_bmp(255, 0, 0));
  const QString green = s.file("green.bmp", one_colour_bmp(0, 255, 0));
  const QString blue = s.file("blue.bmp", one_colour_bmp(0, 0, 255));
  // Each file must be offered, or the program's reads of those paths would find nothing.
  for (const QString& file : {red, green, blue}) s.offer(file);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(red), QUrl::fromLocalFile(green), QUrl::fromLocalFile(blue)});
  // Dropped on the button of slot 4 (图片框5, end of row one): row two follows.
  EXPECT_TRUE(drag_and_drop(s.run.widget(panel::kWindow, panel::按钮4), &data));
  s.run.finish_decoding();
  EXPECT_EQ(shown(s.run, preview::图片框5), QColor(255, 0, 0));
  EXPECT_EQ(shown(s.run, preview::图片框6), QColor(0, 255, 0));
  EXPECT_EQ(shown(s.run, preview::图片框7), QColor(0, 0, 255));
}

TEST(DragAndDrop, PictureDataIsTakenAndARefusalNamesItAndKeepsTheSlot) {
  Started s;
  QMimeData png;
  put_one_pixel_png(png, 0, 0, 255);
  // Picture data with no file behind it is taken too, and the slot shows the pixel's blue.
  EXPECT_TRUE(drag_and_drop(s.run.widget(preview::kWindow, preview::图片框2), &png));
  s.run.finish_decoding();
  EXPECT_EQ(shown(s.run, preview::图片框2), QColor(0, 0, 255));

  const std::string before = picture_of(s.run, preview::图片框3);
  QMimeData broken;
  // This data starts with the PNG signature but holds no image. The drag is accepted on its type
  // alone. The refusal comes after decoding, as a box naming the dropped picture, while the slot
  // keeps what it had.
  broken.setData("image/png", "\x89PNG\r\n\x1a\n not really");
  EXPECT_TRUE(drag_and_drop(s.run.widget(preview::kWindow, preview::图片框3), &broken));
  s.run.finish_decoding();
  EXPECT_EQ(picture_of(s.run, preview::图片框3), before);
  ASSERT_EQ(s.run.platform.boxes.size(), 1u);
  EXPECT_EQ(s.run.platform.boxes[0].title, "错误");
  EXPECT_NE(s.run.platform.boxes[0].text.find("拖入的图片"), std::string::npos);
}

// Of two pictures given one slot, the later one is what the slot shows, and the earlier one
// says nothing of itself once superseded, even where it fails after the later one was given.
TEST(DragAndDrop, ALaterPictureForASlotSupersedesAnEarlierOneStillLoading) {
  Started s;
  s.run.settle();
  // Holding the decode step keeps the broken picture in the pipeline while the second one arrives.
  // until_held waits until it has got there.
  PipelineWatch watch(s.run.program.decode_queue());
  watch.hold(Step::Decode);
  QMimeData broken;
  broken.setData("image/png", "\x89PNG\r\n\x1a\n not really");
  EXPECT_TRUE(drag_and_drop(s.run.widget(preview::kWindow, preview::图片框3), &broken));
  watch.until_held();
  QMimeData png;
  put_one_pixel_png(png, 0, 255, 0);
  // The hold is released only after the later picture is given, so the earlier one fails after
  // being superseded. The empty box list shows that failure stays silent.
  EXPECT_TRUE(drag_and_drop(s.run.widget(preview::kWindow, preview::图片框3), &png));
  watch.release();
  s.run.finish_decoding();
  EXPECT_EQ(shown(s.run, preview::图片框3), QColor(0, 255, 0));
  EXPECT_TRUE(s.run.platform.boxes.empty());
}

TEST(DragAndDrop, TextAndFoldersAreRefusedBeforeTheDrop) {
  Started s;
  QMimeData text;
  text.setText("a picture, honestly");
  // Plain text and a folder are refused at the enter event, so drag_and_drop returns false without
  // sending a drop.
  EXPECT_FALSE(drag_and_drop(s.run.widget(preview::kWindow, preview::图片框2), &text));
  QMimeData folder;
  folder.setUrls({QUrl::fromLocalFile(s.folder.path())});
  EXPECT_FALSE(drag_and_drop(s.run.widget(preview::kWindow, preview::图片框2), &folder));
}

TEST(ContextMenu, ASlotOffersChangePasteAndRestorePasteGreyedWithoutAPicture) {
  Started s;
  QWidget* slot = s.run.widget(preview::kWindow, preview::图片框8);
  const std::string declared = picture_of(s.run, preview::图片框8);
  // An empty choice only opens the menu and returns its entries with their enabled flags. Paste is
  // off while the clipboard offers nothing.
  const auto entries = choose_from_menu(slot, "");
  EXPECT_EQ(entries, (std::vector<std::pair<QString, bool>>{
                         {"更换图片…", true}, {"粘贴图片", false}, {"恢复默认图片", true}}));

  // A clipboard source carrying encoded BMP bytes in its second place enables paste.
  // clipboard_fetches staying at 0 shows the menu judged this without fetching the picture.
  s.run.platform.clipboard_sources = {{{}, one_colour_bmp(0, 255, 0), {}}};
  EXPECT_EQ(choose_from_menu(slot, "")[1], (std::pair<QString, bool>{"粘贴图片", true}));
  EXPECT_EQ(s.run.platform.clipboard_fetches, 0) << "the menu looked at the clipboard's pictures";
  choose_from_menu(slot, "粘贴图片");
  s.run.finish_decoding();
  EXPECT_EQ(shown(s.run, preview::图片框8), QColor(0, 255, 0));

  // Restore puts back the picture the slot was declared with, read before any change was made.
  choose_from_menu(slot, "恢复默认图片");
  EXPECT_EQ(picture_of(s.run, preview::图片框8), declared);

  // A null answer cancels the dialog. The single request recorded is an open, not a save.
  s.run.platform.dialog_answers.push_back(std::nullopt);
  choose_from_menu(slot, "更换图片…");
  ASSERT_EQ(s.run.platform.dialogs.size(), 1u);
  EXPECT_FALSE(s.run.platform.dialogs[0].save);
}

// A picture copied as pixels (from an image viewer) is encoded once, for the slot to keep, on
// the decode queue's worker; the windows' thread only hands the pixels over.
TEST(Paste, PixelsAreEncodedOnceOffTheWindowsThread) {
  Started s;
  s.run.settle();
  PipelineWatch watch(s.run.program.decode_queue());
  // Raw pixels in the source's third place: 200 opaque blue RGBA pixels, for a 20 × 10 picture.
  decode::Picture pixels{.width = 20, .height = 10, .has_alpha = false};
  for (int i = 0; i < 200; ++i) pixels.rgba.insert(pixels.rgba.end(), {0, 0, 255, 255});
  s.run.platform.clipboard_sources = {{{}, {}, pixels}};
  choose_from_menu(s.run.widget(preview::kWindow, preview::图片框8), "粘贴图片");
  s.run.finish_decoding();
  EXPECT_EQ(shown(s.run, preview::图片框8), QColor(0, 0, 255));
  // One encode and no decode: the pasted pixels are shown without being decoded again from the
  // kept bytes. taken_on being false shows no step ran on the test's thread, which is the windows'
  // thread.
  EXPECT_EQ(watch.count(Step::Encode), 1);
  EXPECT_EQ(watch.count(Step::Decode), 0);
  EXPECT_FALSE(watch.taken_on(std::this_thread::get_id()));
  // The bytes the slot keeps must themselves decode, and as PNG.
  const auto kept =
      decode::decode(as_picture(s.run.program.read_property(preview::kWindow, preview::图片框8,
                                                            prop::picture_box::kPicture))
                         .bytes());
  ASSERT_TRUE(std::holds_alternative<decode::Decoded>(kept));
  EXPECT_EQ(std::get<decode::Decoded>(kept).format, decode::Format::Png);
}

TEST(ContextMenu, ElsewhereBothWindowsOfferCopyAndSaveAsPngAndGif) {
  Started s;
  // Choosing copy on the preview puts the export's pixels on the clipboard at 824 × 560, the size
  // the generated BMP has. The panel's own menu also has three entries.
  const auto on_preview =
      choose_from_menu(s.run.widget(preview::kWindow, preview::图片框1), "复制图片");
  EXPECT_EQ(on_preview, (std::vector<std::pair<QString, bool>>{
                            {"复制图片", true}, {"另存为PNG…", true}, {"另存为GIF…", true}}));
  ASSERT_TRUE(s.run.platform.clipboard_picture);
  EXPECT_EQ(s.run.platform.clipboard_picture->width, 824);
  EXPECT_EQ(s.run.platform.clipboard_picture->height, 560);
  const auto on_panel = choose_from_menu(s.run.widget(panel::kWindow, panel::kSelf), "");
  EXPECT_EQ(on_panel.size(), 3u);
}

TEST(Copy, CtrlCPutsTheExportsPixelsOnTheClipboardUnlessAnEditBoxHasASelection) {
  Started s;
  auto* edit = static_cast<QLineEdit*>(s.run.widget(panel::kWindow, panel::编辑框1));
  // The window must be active for the key press to reach the edit box.
  edit->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(edit->window()));
  edit->setFocus();
  edit->selectAll();
  // With a selection, Ctrl+C is left to the edit box, so no picture reaches the clipboard. After
  // deselect, the picture is copied.
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(s.run.platform.clipboard_picture);
  edit->deselect();
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(s.run.platform.clipboard_picture);

  s.run.platform.dialog_answers.push_back("/out/same.bmp");
  s.run.click(panel::kWindow, panel::按钮9);
  const auto& bmp = s.run.platform.files["/out/same.bmp"].bytes;
  // The copied pixels encode to the same bytes as the generated BMP, so copy and generate give one
  // and the same export.
  EXPECT_TRUE(encode_bmp24(*s.run.platform.clipboard_picture) == bmp);
}

TEST(SaveAsPng, WritesTheExportsPixelsUnderItsOwnDialogAndKeepsAFileWhenTheWriteFails) {
  Started s;
  s.run.platform.dialog_answers.push_back("/out/joke");
  choose_from_menu(s.run.widget(panel::kWindow, panel::kSelf), "另存为PNG…");
  ASSERT_EQ(s.run.platform.dialogs.size(), 1u);
  EXPECT_EQ(s.run.platform.dialogs[0].title, "另存为PNG");
  EXPECT_TRUE(s.run.platform.dialogs[0].save);
  ASSERT_TRUE(s.run.platform.files.contains("/out/joke.png"));
  const auto& png = s.run.platform.files["/out/joke.png"].bytes;
  const auto result = decode::decode(png);
  const auto* decoded = std::get_if<decode::Decoded>(&result);
  ASSERT_TRUE(decoded);
  // The PNG, once decoded, encodes to the same BMP as generate writes, so both hold the same
  // pixels.
  s.run.platform.dialog_answers.push_back("/out/joke.bmp");
  s.run.click(panel::kWindow, panel::按钮9);
  EXPECT_TRUE(encode_bmp24(decoded->still) == s.run.platform.files["/out/joke.bmp"].bytes);

  // Its own memory: the next time it opens on its own last choice, not the BMP's.
  s.run.platform.write_error = "磁盘已满";
  s.run.platform.dialog_answers.push_back("/out/joke.png");
  choose_from_menu(s.run.widget(panel::kWindow, panel::kSelf), "另存为PNG…");
  // The PNG dialog opens on its own last answer, /out/joke, and not on /out/joke.bmp, the later
  // answer given to generate.
  EXPECT_EQ(s.run.platform.dialogs.back().file_name, "/out/joke");
  // The failed write leaves the earlier PNG bytes as they were, and a box quotes the reason.
  EXPECT_TRUE(s.run.platform.files["/out/joke.png"].bytes == png);
  ASSERT_FALSE(s.run.platform.boxes.empty());
  EXPECT_NE(s.run.platform.boxes.back().text.find("磁盘已满"), std::string::npos);
}

// Two images of 50 ms each in slot 9: a cycle of two frames, encoded off the user-interface
// thread while the windows go on, written under the GIF dialog's name; a failed write keeps
// the file that was there.
TEST(SaveAsGif, WritesTheCycleUnderItsOwnDialogWhileTheWindowsGoOnAndKeepsAFileOnFailure) {
  Started s;
  s.run.program.write_property(preview::kWindow, preview::图片框9, prop::picture_box::kPicture,
                               blinking_gif());
  s.run.settle();
  s.run.platform.dialog_answers.push_back("/out/joke");
  choose_from_menu(s.run.widget(panel::kWindow, panel::kSelf), "另存为GIF…");
  ASSERT_EQ(s.run.platform.dialogs.size(), 1u);
  EXPECT_EQ(s.run.platform.dialogs[0].title, "另存为GIF");
  EXPECT_EQ(s.run.platform.dialogs[0].default_extension, "gif");
  // events_run returns true while the file is not yet written, which shows the windows still
  // handle events during encoding. The loop then pumps events until the file appears.
  EXPECT_TRUE(events_run());  // the encoding goes on meanwhile
  while (!s.run.platform.files.contains("/out/joke.gif")) events_run();
  const auto gif = s.run.platform.files["/out/joke.gif"].bytes;
  const auto decoded = decode::decode(gif);
  ASSERT_TRUE(std::holds_alternative<decode::Decoded>(decoded));
  const auto& animation = std::get<decode::Decoded>(decoded).animation;
  ASSERT_TRUE(animation);
  // The slot's two images of 50 ms come out as two frames of 50 ms.
  EXPECT_EQ(animation->delays_ms(), (std::vector<int>{50, 50}));
  EXPECT_TRUE(s.run.platform.boxes.empty());

  s.run.platform.write_error = "磁盘已满";
  s.run.platform.dialog_answers.push_back("/out/joke.gif");
  choose_from_menu(s.run.widget(panel::kWindow, panel::kSelf), "另存为GIF…");
  while (s.run.platform.boxes.empty()) events_run();
  EXPECT_EQ(s.run.platform.boxes.back().title, "错误");
  EXPECT_NE(s.run.platform.boxes.back().text.find("磁盘已满"), std::string::npos);
  EXPECT_TRUE(s.run.platform.files["/out/joke.gif"].bytes == gif);
}

// Two images of 16 s each: their cycle of 32 s is beyond the cap, so the file holds its first
// 30 s, and a message says so once the file is written. From the preview's menu this time.
TEST(SaveAsGif, SaysSoWhenTheCapCutsTheCycle) {
  Started s;
  // GIF delays count hundredths of a second, so 1600 is 16 s per image, a 32 s cycle.
  const Data slow = GifBuilder(1, 1, {{255, 0, 0}, {0, 0, 255}})
                        .control(0, 1600)
                        .image(0, 0, 1, 1, {0})
                        .control(0, 1600)
                        .image(0, 0, 1, 1, {1})
                        .trailer()
                        .bytes();
  s.run.program.write_property(preview::kWindow, preview::图片框9, prop::picture_box::kPicture,
                               std::string(slow.begin(), slow.end()));
  s.run.settle();
  s.run.platform.dialog_answers.push_back("/out/slow.gif");
  choose_from_menu(s.run.widget(preview::kWindow, preview::图片框1), "另存为GIF…");
  while (s.run.platform.boxes.empty()) events_run();
  ASSERT_TRUE(s.run.platform.files.contains("/out/slow.gif"));
  const auto& box = s.run.platform.boxes.back();
  EXPECT_EQ(box.title, "另存为GIF");
  // The message must quote the cap both in seconds and in frames.
  EXPECT_NE(box.text.find(std::to_string(exporting::kMaxCycleSeconds) + " 秒或 " +
                          std::to_string(exporting::kMaxFrames) + " 帧"),
            std::string::npos)
      << box.text;
  const auto decoded = decode::decode(s.run.platform.files["/out/slow.gif"].bytes);
  ASSERT_TRUE(std::holds_alternative<decode::Decoded>(decoded));
  ASSERT_TRUE(std::get<decode::Decoded>(decoded).animation);
  // The first frame keeps its 16000 ms, and the second is cut so the two add up to exactly
  // kMaxCycleMs. With the 30 s the comment gives, the second is 14000.
  EXPECT_EQ(std::get<decode::Decoded>(decoded).animation->delays_ms(),
            (std::vector<int>{16000, exporting::kMaxCycleMs - 16000}));
}

}  // namespace
}  // namespace cp::testing
