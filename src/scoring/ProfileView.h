#pragma once
// The report viewer's "Profile" view: the profile chart painted at the window's size, its
// five rows given to screen readers as text.
#include <QWidget>
#include <optional>

#include "printing/ProfileChart.h"

namespace voxa {

class ProfileView : public QWidget {
  Q_OBJECT
 public:
  explicit ProfileView(QWidget* parent = nullptr);

  void SetChart(const ProfileChart& chart);
  const std::optional<ProfileChart>& chart() const { return chart_; }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::optional<ProfileChart> chart_;
};

}  // namespace voxa
