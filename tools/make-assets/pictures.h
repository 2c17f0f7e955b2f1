#pragma once

// Every picture that the program carries, drawn at its final pixel size.

#include <QImage>
#include <QString>

namespace make_assets {

QImage draw_login_page();                  // background.png
QImage draw_chick_on_snow();               // slot2.png
QImage draw_board_rider();                 // slot3.jpg
QImage draw_museum_display();              // slot4.jpg
QImage draw_plucked_goose();               // slot5.jpg
QImage draw_portrait();                    // slot6.jpg
QImage draw_crested_penguin();             // slot7.jpg
QImage draw_lucky_penguin();               // slot8.jpg
QImage draw_seated_penguin();              // slot9.jpg
QImage draw_kneeling_penguin();            // support-cartoon.jpg
QImage draw_qr_code(const QString& text);  // support-qr.png

}  // namespace make_assets
