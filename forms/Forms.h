// The whole form library at once.
#pragma once

#include "forms/Application.h"
#include "forms/ComCtrls.h"
#include "forms/Control.h"
#include "forms/Convert.h"
#include "forms/Dialogs.h"
#include "forms/Exception.h"
#include "forms/ExtCtrls.h"
#include "forms/Form.h"
#include "forms/Gauge.h"
#include "forms/Menus.h"
#include "forms/StdCtrls.h"
#include "forms/Text.h"
