// The column settings of a column-layout group box.
#pragma once

namespace zor {

class TVelmarGroupBox;

/// The column settings of a group box; writing a new value re-runs the column while it is on.
class TColumnInfo {
public:
  explicit TColumnInfo(TVelmarGroupBox& box) : FBox(box) {}
  bool Enabled() const { return FEnabled; }
  int Top() const { return FTop; }
  int LeftEdge() const { return FLeftEdge; }
  int RowGap() const { return FRowGap; }
  void SetEnabled(bool v);
  void SetTop(int v);
  void SetLeftEdge(int v);
  void SetRowGap(int v);

private:
  void Changed();
  TVelmarGroupBox& FBox;
  bool FEnabled = false;
  int FTop = 0;
  int FLeftEdge = 0;
  int FRowGap = 0;
};

}  // namespace zor
