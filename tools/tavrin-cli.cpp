// tavrin-cli: the program's file work from the command line, run in a
// program folder like the program itself.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/channel_values.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "config/system_settings_file.h"
#include "recording/kp_conversion.h"
#include "recording/load_correction_tables.h"
#include "review/record_store.h"
#include "shell/file_io.h"
#include "shell/shared_state/shared_state.h"

namespace {

constexpr const char* kUsage = R"(usage: tavrin-cli [--program-folder DIR] COMMAND ...

Runs in a program folder (the current folder, or DIR) with its settings and
tables, like the program itself.

commands:
  convert [--mode 10m|sample] FILE.DAT
      Loads the data file with its KP correction and writes its KP CSV
      tables beside it without asking: one row per 10 m of KP (10m, the
      default) or one row per recorded second (sample), a new section file
      wherever the KP jumps by more than 1 km. Prints each file written with
      its KP range.
  dump FILE.DAT
      Prints the loaded, KP-corrected records, one per line: the time stamp
      and the 28 channel values as the program shows them.
)";

int Fail(const std::string& message) {
    std::fprintf(stderr, "tavrin-cli: %s\n", message.c_str());
    return 1;
}

void LoadProgramSettings() {
    tav::LoadSystemSettings();
    tav::LoadSiteList();
    tav::SetSiteDefaults();
    if (tav::LoadSite() != 0) tav::SetSiteDefaults();
    tav::LoadCorrectionTables();
}

std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    return tav::ProgramFolder.path + "/" + path;
}

int LoadForReview(const std::string& file) {
    std::string path = tav::FindIgnoringCase(Absolute(file));
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
    } else {
        return Fail("cannot open " + file);
    }
    if (tav::LoadDataFileForReview(path) != 0)
        return Fail(file + " is not a data file (データファイル読み取り　エラー)");
    return 0;
}

int Convert(const std::vector<std::string>& args) {
    tav::KpConversionMode mode = tav::KpConversionMode::TenMetre;
    std::string file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--mode" && i + 1 < args.size()) {
            const std::string& m = args[++i];
            if (m == "10m") {
                mode = tav::KpConversionMode::TenMetre;
            } else if (m == "sample") {
                mode = tav::KpConversionMode::Sample;
            } else {
                return Fail("unknown mode " + m + " (10m or sample)");
            }
        } else if (file.empty() && args[i].rfind("--", 0) != 0) {
            file = args[i];
        } else {
            return Fail("unexpected argument " + args[i]);
        }
    }
    if (file.empty()) return Fail("convert needs a data file");
    if (int rc = LoadForReview(file)) return rc;
    std::vector<tav::KpSection> sections = tav::ConvertKpFile(mode, nullptr);
    int status = 0;
    for (const tav::KpSection& s : sections) {
        if (s.written) {
            std::printf("%s  %.2f km - %.2f km\n", s.file.c_str(), s.fromKm, s.toKm);
        } else {
            status = Fail("cannot write " + s.file);
        }
    }
    return status;
}

int Dump(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail("dump needs one data file");
    if (int rc = LoadForReview(args[0])) return rc;
    for (int r = 0; r < tav::DataRecords.Count(); ++r) {
        const tav::ClockTime& t = tav::DataRecords.Time(r);
        std::printf("%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                    t.second);
        for (int ch = 0; ch < tav::kChannelCount; ++ch) {
            std::printf(",%s", tav::FormatChannelValue(tav::DataRecords.Value(r, ch), ch).c_str());
        }
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string folder;
    while (!args.empty() && args[0].rfind("--", 0) == 0) {
        if (args[0] == "--help" || args[0] == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (args[0] == "--program-folder" && args.size() > 1) {
            folder = args[1];
            args.erase(args.begin(), args.begin() + 2);
        } else {
            return Fail("unknown option " + args[0] + "\n" + kUsage);
        }
    }
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!folder.empty()) {
        tav::SetProgramFolder(folder);
        if (tav::EnterProgramFolder() != 0) return Fail("cannot enter program folder " + folder);
    }
    tav::RememberProgramFolder();
    LoadProgramSettings();

    std::string command = args[0];
    args.erase(args.begin());
    for (const std::string& a : args) {
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (command == "convert") return Convert(args);
    if (command == "dump") return Dump(args);
    return Fail("unknown command " + command + "\n" + kUsage);
}
