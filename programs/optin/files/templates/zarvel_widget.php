<?php
/*
 * Plugin Name: Zarvel Opt-in Form Widget
 * Description: A sidebar widget that shows a saved opt-in form.
 * Version: 1.0
 * Requires PHP: 7.0
 * License: GPLv2 or later
 */

defined('ABSPATH') || exit;
require_once __DIR__ . '/zarvel.php';

if (!class_exists('Zarvel_Widget')) {

// One widget per plug-in folder, each showing the forms of its own folder.
class Zarvel_Widget extends WP_Widget
{
    private $plugin;

    public function __construct($plugin)
    {
        $this->plugin = $plugin;
        $name = zarvel_plugin_name($plugin);
        parent::__construct($name === 'zarvel' ? 'zarvel_widget' : 'zarvel_widget_' . $name,
            $name === 'zarvel' ? 'Zarvel Opt-in Form' : 'Zarvel Opt-in Form (' . $name . ')',
            array('description' => 'Shows a saved opt-in form.'));
    }

    // The form is printed as saved: its HTML and script are the page's, never run here.
    public function widget($args, $instance)
    {
        $form = zarvel_saved_form($this->plugin, isset($instance['form']) ? $instance['form'] : 'Form1');
        if ($form === '') {
            return;
        }
        echo $args['before_widget'];
        if (!empty($instance['title'])) {
            echo $args['before_title'] . esc_html($instance['title']) . $args['after_title'];
        }
        echo $form;
        echo $args['after_widget'];
    }

    public function form($instance)
    {
        $title = isset($instance['title']) ? $instance['title'] : '';
        $form = isset($instance['form']) ? $instance['form'] : 'Form1';
        foreach (array('title' => array('Title:', $title), 'form' => array('Form name:', $form)) as $key => $field) {
            printf('<p><label for="%1$s">%2$s</label> <input class="widefat" id="%1$s" name="%3$s" type="text" value="%4$s"></p>',
                esc_attr($this->get_field_id($key)), esc_html($field[0]),
                esc_attr($this->get_field_name($key)), esc_attr($field[1]));
        }
        return '';
    }

    // The form name is kept as typed, as the program names its form files;
    // the reader refuses any name that leaves the forms folder.
    public function update($new_instance, $old_instance)
    {
        $form = isset($new_instance['form']) && is_string($new_instance['form']) ? $new_instance['form'] : 'Form1';
        return array(
            'title' => sanitize_text_field(isset($new_instance['title']) ? $new_instance['title'] : ''),
            'form' => $form,
        );
    }
}

}

add_action('widgets_init', function () {
    register_widget(new Zarvel_Widget(__DIR__));
});
