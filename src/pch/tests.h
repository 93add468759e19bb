// The test programs' headers: the windows' set, GoogleTest and QTest.
#pragma once
#include "pch/widgets.h"
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
