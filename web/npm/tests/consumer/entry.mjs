// SPDX-License-Identifier: GPL-3.0-or-later
// The package imported by its name, as a program of a user's imports it.
export * from 'quillvane';
