#pragma once
// Precompiled once for every test target: the libraries' header plus the test frameworks.
#include "qb_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>
