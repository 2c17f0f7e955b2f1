/*
 * Checks that once install_chinese_translations succeeds, Qt's own standard buttons and file
 * dialog strings come back in Chinese, read through QDialogButtonBox and
 * QCoreApplication::translate with Qt's context and source text.
 */
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "qt/runtime/translations.h"

namespace cp::testing {
namespace {

TEST(Translations, QtsOwnButtonsAndDialogsSpeakChineseWhateverTheDesktopsLanguage) {
  ASSERT_TRUE(install_chinese_translations());
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QString("确定"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString("取消"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QString("文件名称(&N)："));
}

}  // namespace
}  // namespace cp::testing
