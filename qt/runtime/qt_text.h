#pragma once

#include <QFile>
#include <QString>

#include <string>
#include <string_view>

namespace cp {

inline QString from_utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// File names keep the platform's own bytes both ways.
inline QString file_path(const std::string& name) {
  return QFile::decodeName(QByteArray::fromStdString(name));
}

}  // namespace cp
