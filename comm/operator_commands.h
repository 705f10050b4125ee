#pragma once

#include <functional>
#include <string>
#include <vector>

// The operator's commands to the data terminal. Each owns the link for its
// exchange (AcquireLink … ReleaseLink); the ones marked "asks" put
// "  よろしいですか ？ " first and do nothing on No. Results: 0 done, −1 not
// done (no link, No, line type 4 where the command has no meaning, or a
// terminal that did not answer "OK"); the collections also return 2 (link
// lost) and 27 (cancelled).

namespace tav {

inline constexpr const char* kCommandFailedText = "コマンドを実行できません。";

// Fan on (asks); while the fan is on it switches the fan off instead.
int FanOnCommand();
// Fan off (asks); only on the fixed-station lines and while the fan is on.
int FanOffCommand();
// The fan-off exchange for a caller that already owns the link (the
// disconnect command).
void FanOffOwned();
// Sends the measurement modes of channels 13..28 ("SET=i,mode"), stopping at
// the first reply that is not "OK".
int MeasurementModeCommand();
// Full collection first, then "CLEAR".
int DataClearCommand();
// After the date or time dialog's OK: "DATE=" / "TIME=" and the text.
int DateSetCommand(const std::string& dateText);
int TimeSetCommand(const std::string& timeText);

// Takes the collected lines (CP932, without CR) for the collection files;
// false when they could not be written. Without one the lines are dropped.
using CollectionSink = std::function<bool(const std::vector<std::string>& lines)>;
// "DATA n" with n = the dial-up setting's days × 24 hours (asks).
int FullCollectionCommand(const CollectionSink& sink = nullptr);
// "DATA 24", or "DAY-DATA" for the old-type terminal (asks).
int DayCollectionCommand(const CollectionSink& sink = nullptr);

}  // namespace tav
