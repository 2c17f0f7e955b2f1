#include "login_parts.h"

#include <QFontMetricsF>

#include "web_icons.h"

namespace make_assets::login {
namespace {

// The CAPTCHA panel: a header band for the prompt line, then the white picture area.
constexpr QRectF kCaptchaPanel(kFieldLeft, 218, kFieldWidth, 186);
constexpr qreal kPromptBandBottom = 253;
// The printed prompt's ink box; the prompt characters continue it from x 384.
constexpr int kPromptLeft = 259;
constexpr int kPromptTop = 229;

void crisp_rect(QPainter& p, const QRectF& box, const QColor& line, const QBrush& fill) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(line);
  p.setBrush(fill);
  p.drawRect(box.adjusted(0, 0, -1, -1));
  p.restore();
}

void prompt_line(QPainter& p) {
  const QString black = QString::fromUtf8("请点击下图中");
  const QString red = QString::fromUtf8("所有的");
  QFont type = font(kHei, 12);
  type.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  const QFontMetricsF metrics(type);
  const QRectF ink = metrics.tightBoundingRect(black + red);
  const QPointF origin(kPromptLeft - ink.left(), kPromptTop - ink.top());
  p.setFont(type);
  p.setPen(Qt::black);
  p.drawText(origin, black);
  p.setPen(kPromptRed);
  p.drawText(origin + QPointF(metrics.horizontalAdvance(black), 0), red);
}

void refresh_button(QPainter& p) {
  const QRectF box(kCaptchaPanel.right() - 64, 225, 56, 22);
  icons::refresh(p, QRectF(box.left() + 2, box.top() + 4, 14, 14), kLinkBlue);
  p.setFont(font(kHei, 12));
  p.setPen(kLinkBlue);
  p.drawText(box.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("换一组"));
}

}  // namespace

void card(QPainter& p, const QRectF& box) { crisp_rect(p, box, kBorder, Qt::white); }

void title_bar(QPainter& p, const QRectF& box, const QString& title, Icon icon) {
  crisp_rect(p, box, kBorder, kTint);
  p.fillRect(QRectF(box.left(), box.top(), 3, box.height()), kBrandBlue);
  icon(p, QRectF(box.left() + 12, box.top() + 8, 15, 15), kBrandBlue);
  p.setFont(font(kHei, 14, true));
  p.setPen(kBrandBlue);
  p.drawText(box.adjusted(34, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
}

qreal numbered_note(QPainter& p, QPointF at, int number, const QString& text) {
  const QRectF badge(at.x(), at.y() + 1, 16, 16);
  p.setPen(Qt::NoPen);
  p.setBrush(number == 1 ? kOrange : kLinkBlue);
  p.drawEllipse(badge);
  p.setFont(font(kHei, 11, true));
  p.setPen(Qt::white);
  p.drawText(badge, Qt::AlignCenter, QString::number(number));
  p.setFont(font(kHei, 12));
  p.setPen(kText);
  const QRectF room(at.x() + 24, at.y(), 166, 200);
  QRectF used;
  p.drawText(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text, &used);
  return used.bottom();
}

void service_hours(QPainter& p, const QRectF& box) {
  p.setPen(QPen(kRule, 1, Qt::DashLine));
  p.drawLine(box.topLeft(), box.topRight());
  p.setFont(font(kHei, 12, true));
  p.setPen(kText);
  p.drawText(QRectF(box.left(), box.top() + 10, box.width(), 18), Qt::AlignLeft,
             QString::fromUtf8("网上购票服务时间"));
  p.setFont(font(kHei, 20, true));
  p.setPen(kOrange);
  p.drawText(QRectF(box.left(), box.top() + 30, box.width(), 26), Qt::AlignLeft,
             QStringLiteral("05:00 – 23:30"));
  p.setFont(font(kHei, 12));
  p.setPen(kMutedText);
  p.drawText(QRectF(box.left(), box.top() + 58, box.width(), 18), Qt::AlignLeft,
             QString::fromUtf8("其余时间可查询，暂停售票"));
}

void tabs(QPainter& p, const QRectF& box) {
  p.fillRect(QRectF(box.left() + 1, box.bottom(), box.width() - 2, 1), kRule);
  const QRectF active(box.left() + 8, box.top(), 92, box.height());
  p.setFont(font(kHei, 14, true));
  p.setPen(kBrandBlue);
  p.drawText(active, Qt::AlignCenter, QString::fromUtf8("账号登录"));
  p.fillRect(QRectF(active.left() + 10, box.bottom() - 2, active.width() - 20, 3), kBrandBlue);
  p.setFont(font(kHei, 14));
  p.setPen(kMutedText);
  p.drawText(active.translated(active.width() + 8, 0), Qt::AlignCenter,
             QString::fromUtf8("扫码登录"));
}

void search_box(QPainter& p, const QRectF& box, const QString& placeholder) {
  const QRectF button_box(box.right() - 52, box.top(), 52, box.height());
  crisp_rect(p, box, QColor(0x1a, 0x60, 0xc4), Qt::white);
  p.fillRect(button_box, QColor(0x1a, 0x60, 0xc4));
  icons::search(p, QRectF(button_box.left() + 4, box.top() + 5, 14, 14), Qt::white);
  p.setFont(font(kHei, 12));
  p.setPen(Qt::white);
  p.drawText(button_box.adjusted(18, 0, 0, 0), Qt::AlignCenter, QString::fromUtf8("搜索"));
  p.setPen(QColor(0xaa, 0xaa, 0xaa));
  p.drawText(box.adjusted(9, 0, -56, 0), Qt::AlignLeft | Qt::AlignVCenter, placeholder);
}

void input_box(QPainter& p, const QRectF& box, const QString& placeholder, Icon icon) {
  crisp_rect(p, box, QColor(0xc9, 0xd1, 0xdc), Qt::white);
  const QRectF cell(box.left() + 1, box.top() + 1, 30, box.height() - 2);
  p.fillRect(cell, QColor(0xf2, 0xf4, 0xf7));
  p.fillRect(QRectF(cell.right(), cell.top(), 1, cell.height()), QColor(0xdd, 0xe2, 0xe9));
  icon(p, QRectF(cell.left() + 7, cell.top() + (cell.height() - 16) / 2, 16, 16),
       QColor(0x8a, 0x95, 0xa5));
  p.setFont(font(kHei, 12));
  p.setPen(QColor(0xaa, 0xaa, 0xaa));
  p.drawText(box.adjusted(42, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, placeholder);
}

void captcha_panel(QPainter& p) {
  crisp_rect(p, kCaptchaPanel, kBorder, Qt::white);
  p.fillRect(QRectF(kCaptchaPanel.left() + 1, kCaptchaPanel.top() + 1, kCaptchaPanel.width() - 2,
                    kPromptBandBottom - kCaptchaPanel.top() - 1),
             kTint);
  p.fillRect(QRectF(kCaptchaPanel.left() + 1, kPromptBandBottom, kCaptchaPanel.width() - 2, 1),
             kRule);
  prompt_line(p);
  refresh_button(p);
}

void button(QPainter& p, const QRectF& box, const QString& caption, bool primary) {
  p.setPen(primary ? Qt::NoPen : QPen(kLinkBlue, 1));
  if (primary) {
    const QBrush fill =
        linear_gradient({0, box.top()}, {0, box.bottom()},
                        {{0, QColor(0xff, 0x9a, 0x3c)}, {1, QColor(0xf4, 0x76, 0x0e)}});
    p.setBrush(fill);
  } else {
    p.setBrush(Qt::white);
  }
  p.drawRoundedRect(primary ? box : box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  p.setFont(font(kHei, 14, primary));
  p.setPen(primary ? Qt::white : kLinkBlue);
  p.drawText(box, Qt::AlignCenter, caption);
}

void icon_button(QPainter& p, const QRectF& box, Icon icon, const QString& title,
                 const QString& subtitle) {
  card(p, box);
  const QRectF disc(box.left() + 16, box.center().y() - 26, 52, 52);
  const QBrush fill =
      linear_gradient({0, disc.top()}, {0, disc.bottom()},
                      {{0, QColor(0x4a, 0x93, 0xee)}, {1, QColor(0x1a, 0x60, 0xc4)}});
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(disc);
  icon(p, disc.adjusted(12, 12, -12, -12), Qt::white);
  p.setFont(font(kHei, 16, true));
  p.setPen(kText);
  p.drawText(QRectF(disc.right() + 14, box.center().y() - 24, 140, 22),
             Qt::AlignLeft | Qt::AlignVCenter, title);
  p.setFont(font(kHei, 12));
  p.setPen(kMutedText);
  p.drawText(QRectF(disc.right() + 14, box.center().y() + 2, 130, 36),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, subtitle);
}

void section_heading(QPainter& p, QPointF at, Icon icon, const QString& title,
                     const QString& first_line) {
  icon(p, QRectF(at.x(), at.y() + 1, 18, 18), kBrandBlue);
  p.setFont(font(kHei, 15, true));
  p.setPen(kText);
  p.drawText(QRectF(at.x() + 24, at.y(), 200, 20), Qt::AlignLeft | Qt::AlignVCenter, title);
  p.fillRect(QRectF(at.x(), at.y() + 26, 250, 1), kRule);
  p.fillRect(QRectF(at.x(), at.y() + 25, 64, 2), kBrandBlue);
  p.setFont(font(kHei, 12));
  p.setPen(QColor(0x66, 0x66, 0x66));
  p.drawText(QRectF(at.x() + 2, at.y() + 34, 250, 18), Qt::AlignLeft | Qt::AlignVCenter,
             first_line);
}

}  // namespace make_assets::login
