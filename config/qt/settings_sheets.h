#pragma once

class QWidget;

// The two settings sheets the observation settings dialog opens: the graph
// pages ("ｸﾞﾗﾌ画面設定") and the live monitor ("ﾓﾆﾀｰ画面設定"). Each works on
// the current point's record in memory; the point dialog's OK stores it.

namespace tav::qt {

// Runs the graph pages sheet over `parent`; true when closed with OK.
bool RunGraphPageSheet(QWidget* parent);

// Runs the monitor display sheet over `parent`; true when closed with OK.
bool RunMonitorPageSheet(QWidget* parent);

}  // namespace tav::qt
