// The background: an invented ticket-booking site's login page, drawn at 825 × 562 so that
// the preview window shows it at its natural size. The CAPTCHA panel's empty picture area
// (x 249–561, y 257–400) receives the slot grid, and the printed prompt line ends at x 374
// so that the prompt characters placed from x 384 on continue it.

#include <QStringList>

#include "login_parts.h"
#include "pictures.h"
#include "web_icons.h"

namespace make_assets {
namespace {

using namespace login;

// The link row ends at x 810, and the search box spans 586 to 810, the same column as the shortcut
// buttons.
void draw_header(QPainter& p) {
  icons::logo(p, QRectF(16, 6, 46, 46));
  p.setFont(font(kHei, 25, true));
  p.setPen(kBrandBlue);
  p.drawText(QPointF(72, 33), QString::fromUtf8("驿程客票服务网"));
  QFont latin = font(kHei, 9);
  // Adds 2.1 pixels after each character of the spaced-out Latin line.
  latin.setLetterSpacing(QFont::AbsoluteSpacing, 2.1);
  p.setFont(latin);
  p.setPen(kMutedText);
  p.drawText(QPointF(73, 48), QStringLiteral("YICHENG TICKET SERVICE"));

  p.setFont(font(kHei, 12));
  p.setPen(kMutedText);
  p.drawText(QRectF(520, 6, 290, 16), Qt::AlignRight | Qt::AlignVCenter,
             QString::fromUtf8("您好，请登录  |  免费注册  |  我的订单  |  手机版"));
  search_box(p, QRectF(586, 26, 224, 24), QString::fromUtf8("车站 / 车次 / 城市"));
}

// The gradient spans the bar's height, with a darker 1-pixel line along its bottom.
void draw_navigation(QPainter& p) {
  const QBrush bar =
      linear_gradient({0, kNavTop}, {0, kNavTop + kNavHeight},
                      {{0, QColor(0x2f, 0x7d, 0xe1)}, {1, QColor(0x1a, 0x60, 0xc4)}});
  p.fillRect(QRectF(0, kNavTop, kWidth, kNavHeight), bar);
  p.fillRect(QRectF(0, kNavTop + kNavHeight - 1, kWidth, 1), QColor(0x12, 0x4c, 0xa0));
  const QStringList items =
      QString::fromUtf8("首页|车票预订|余票查询|退票改签|会员服务|出行指南|站车信息|帮助中心")
          .split('|');
  // Eight items at 96 pixels each run from x 12 to 780; the darker block behind the first item
  // marks it as the current one.
  const qreal pitch = 96;
  p.fillRect(QRectF(12, kNavTop, pitch, kNavHeight - 1), QColor(0x12, 0x4f, 0xa8));
  p.setFont(font(kHei, 14));
  p.setPen(Qt::white);
  for (int i = 0; i < items.size(); ++i) {
    // Text boxes leave out the bottom line, so the labels centre on the lighter part of the bar.
    p.drawText(QRectF(12 + i * pitch, kNavTop, pitch, kNavHeight - 1), Qt::AlignCenter, items[i]);
  }
}

void draw_breadcrumb(QPainter& p) {
  icons::home(p, QRectF(14, 97, 13, 13), kMutedText);
  p.setFont(font(kHei, 12));
  p.setPen(kMutedText);
  p.drawText(QRectF(32, 96, 400, 16), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("当前位置：首页  >  用户登录"));
  // The rule stops 12 pixels short of each side, like the panels below it.
  p.fillRect(QRectF(12, 116, kWidth - 24, 1), kRule);
}

// The panel spans x 12–226 and y 124–470, the same height as the form and the shortcut column.
void draw_notice_panel(QPainter& p) {
  const QRectF panel(12, 124, 214, 346);
  card(p, panel);
  title_bar(p, QRectF(panel.left(), panel.top(), panel.width(), 30), QString::fromUtf8("温馨提示"),
            icons::notice);
  const QStringList notes = {
      QString::fromUtf8("为保障账户安全，请勿将登录名、密码及验证码告知他人。"),
      QString::fromUtf8("车票预订、改签和退票请在开车前规定时间内办理，具体以车站公告为准。"),
      QString::fromUtf8(
          "忘记密码时，可凭注册时填写的手机号码找回。连续输错五次，账户将锁定二十分钟。"),
  };
  qreal y = panel.top() + 44;
  for (int i = 0; i < notes.size(); ++i) {
    // Each note starts 14 pixels below the y that numbered_note returns for the one before it.
    y = numbered_note(p, QPointF(panel.left() + 12, y), i + 1, notes[i]) + 14;
  }
  // Pinned 88 pixels above the panel's bottom (y 382 to 458), whatever the notes' height.
  service_hours(p, QRectF(panel.left() + 12, panel.bottom() - 88, panel.width() - 24, 76));
}

// The form spans x 236–574 between the notice panel and the shortcut column, with its fields at y
// 157 and 188 and the CAPTCHA panel between them and the buttons at y 412.
void draw_login_form(QPainter& p) {
  const QRectF form(236, 124, 338, 346);
  card(p, form);
  tabs(p, QRectF(form.left(), form.top(), form.width(), 26));
  input_box(p, QRectF(kFieldLeft, 157, kFieldWidth, 25),
            QString::fromUtf8("用户名 / 邮箱 / 手机号"), icons::user);
  input_box(p, QRectF(kFieldLeft, 188, kFieldWidth, 25), QString::fromUtf8("密码"), icons::lock);
  captcha_panel(p);
  button(p, QRectF(kFieldLeft, 412, 156, 30), QString::fromUtf8("立即登录"), true);
  // The second button is right-aligned to the fields' right edge, leaving the gap in the middle.
  button(p, QRectF(kFieldLeft + kFieldWidth - 156, 412, 156, 30), QString::fromUtf8("快速注册"),
         false);
  p.setFont(font(kHei, 12));
  p.setPen(kLinkBlue);
  // Both lines share one box: this text is right-aligned, the next one left-aligned.
  p.drawText(QRectF(kFieldLeft, 446, kFieldWidth, 18), Qt::AlignRight | Qt::AlignVCenter,
             QString::fromUtf8("忘记密码？"));
  p.setPen(kMutedText);
  p.drawText(QRectF(kFieldLeft, 446, kFieldWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("登录即表示同意《网站服务条款》"));
}

// Three 108-pixel buttons at y 124, 243 and 362, 11 pixels apart; the last ends at 470, level with
// the panels.
void draw_shortcuts(QPainter& p) {
  const qreal left = 586, width = 224;
  icon_button(p, QRectF(left, 124, width, 108), icons::phone, QString::fromUtf8("手机购票"),
              QString::fromUtf8("扫码下载手机客户端"));
  icon_button(p, QRectF(left, 243, width, 108), icons::headset, QString::fromUtf8("在线客服"),
              QString::fromUtf8("7×24 小时为您服务"));
  icon_button(p, QRectF(left, 362, width, 108), icons::help, QString::fromUtf8("帮助中心"),
              QString::fromUtf8("购票退票常见问题"));
}

void draw_footer_sections(QPainter& p) {
  // The rule at y 482 separates the footer from the three panels that end at 470.
  p.fillRect(QRectF(0, 482, kWidth, 1), kRule);
  // Headings step 274 pixels across: x 12, 286, 560.
  section_heading(p, QPointF(12, 494), icons::ticket, QString::fromUtf8("购票须知"),
                  QString::fromUtf8("· 实名制购票及乘车说明"));
  section_heading(p, QPointF(286, 494), icons::train, QString::fromUtf8("站车服务"),
                  QString::fromUtf8("· 重点旅客预约与站内导引"));
  section_heading(p, QPointF(560, 494), icons::help, QString::fromUtf8("常见问题"),
                  QString::fromUtf8("· 网上购票后如何取票"));
}

}  // namespace

QImage draw_login_page() {
  // Sections are painted top to bottom; no two of them overlap.
  QImage page = canvas(kWidth, kHeight, Qt::white);
  QPainter p(&page);
  smooth(p);
  draw_header(p);
  draw_navigation(p);
  draw_breadcrumb(p);
  draw_notice_panel(p);
  draw_login_form(p);
  draw_shortcuts(p);
  draw_footer_sections(p);
  return page;
}

}  // namespace make_assets
