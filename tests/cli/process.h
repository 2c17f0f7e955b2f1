/*
 * Runs the built program CP_PROGRAM as a child process until it ends and collects its exit status,
 * standard output and standard error. It also provides whole-file byte read and write helpers for
 * the tests' files.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace cp::testing {

struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};

// The program run as scripts run it, to its end.
inline ProcessResult run_program(
    const QStringList& args,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(CP_PROGRAM, args);
  // -1 waits with no timeout.
  process.waitForFinished(-1);
  // A crash is reported as status -1 rather than as an exit code.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

inline std::vector<std::uint8_t> read_bytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  // Reads to end of file, so a missing file gives an empty vector.
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_bytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
  // The temporary stream is flushed and closed at the end of this statement.
  std::ofstream(path.toStdString(), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace cp::testing
