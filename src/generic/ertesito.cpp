/*
 * The single notifier is created at the first call and shared afterwards.
 */
#include "generic/ertesito.h"

TErtesito &TErtesito::Peldany()
{
    static TErtesito peldany;
    return peldany;
}
