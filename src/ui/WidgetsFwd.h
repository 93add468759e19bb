#pragma once
// Forward declarations of the Qt widget classes that window headers hold by
// pointer, so that each header need not list them again.

class QAbstractItemView;
class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QCompleter;
class QDateEdit;
class QDialog;
class QDoubleSpinBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
